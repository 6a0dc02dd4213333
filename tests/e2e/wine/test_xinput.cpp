// SPDX-License-Identifier: MIT
// A test's own xinput1_4.dll: one pad in slot 0, played by the lines a test
// appends to the file KAVREL_TEST_PAD names, in the words of the Linux
// build's virtual pad (platform/linux/winapi/virtual_pad.h):
//   connect | disconnect | press BUTTON | release BUTTON | stick X Y | count
// BUTTON is south, back, start, up, down, left or right; Y counts down the
// screen, as there. XInput has no events, only states, so each look at
// slot 0 plays one line: a press and its release written together are
// still seen as both. The DLL writes to the file KAVREL_TEST_PAD_LOG where it
// was loaded from ("loaded PATH"), every rumble it is asked for
// ("motors USER LEFT RIGHT"), and at each count the looks at slot 0 so far
// and the game's clock ("looks N at MS": whole milliseconds of the steady
// clock, cut to 32 bits, as the frame log has them), so that a test sees
// which copy the game took, what it asked of the pad and how often.
#include <windows.h>
#include <xinput.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Pad {
  bool connected = false;
  XINPUT_GAMEPAD gamepad{};
  DWORD packet = 0;
};

Pad g_pad;
std::string g_pending;  // lines read and not played yet, the last perhaps not written in full
LONGLONG g_read = 0;    // how far into the script
std::uint64_t g_looks = 0;

std::wstring Variable(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

void Log(const std::string& line) {
  const std::wstring file = Variable(L"KAVREL_TEST_PAD_LOG");
  if (file.empty()) return;
  HANDLE log = ::CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  ::WriteFile(log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(log);
}

WORD ButtonOf(const char* name) {
  struct Entry {
    const char* name;
    WORD button;
  };
  static const Entry kButtons[] = {
      {"south", XINPUT_GAMEPAD_A},          {"back", XINPUT_GAMEPAD_BACK},
      {"start", XINPUT_GAMEPAD_START},      {"up", XINPUT_GAMEPAD_DPAD_UP},
      {"down", XINPUT_GAMEPAD_DPAD_DOWN},   {"left", XINPUT_GAMEPAD_DPAD_LEFT},
      {"right", XINPUT_GAMEPAD_DPAD_RIGHT},
  };
  for (const Entry& entry : kButtons) {
    if (std::strcmp(entry.name, name) == 0) return entry.button;
  }
  return 0;
}

SHORT Axis(long value) {
  return static_cast<SHORT>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

void Play(const std::string& line) {
  char word[16] = {};
  char button[16] = {};
  long x = 0, y = 0;
  if (std::sscanf(line.c_str(), "%15s", word) != 1) return;
  const std::string command = word;
  if (command == "connect") {
    g_pad = Pad{};
    g_pad.connected = true;
    Log("connected");
  } else if (command == "disconnect") {
    g_pad.connected = false;
  } else if (command == "press" && std::sscanf(line.c_str(), "%*s %15s", button) == 1) {
    g_pad.gamepad.wButtons = static_cast<WORD>(g_pad.gamepad.wButtons | ButtonOf(button));
  } else if (command == "release" && std::sscanf(line.c_str(), "%*s %15s", button) == 1) {
    g_pad.gamepad.wButtons = static_cast<WORD>(g_pad.gamepad.wButtons & ~ButtonOf(button));
  } else if (command == "count") {
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    Log("looks " + std::to_string(g_looks) + " at " +
        std::to_string(static_cast<std::uint32_t>(ms.count())));
    return;
  } else if (command == "stick" && std::sscanf(line.c_str(), "%*s %ld %ld", &x, &y) == 2) {
    g_pad.gamepad.sThumbLX = Axis(x);
    g_pad.gamepad.sThumbLY = Axis(-y);  // XInput's stick counts upwards
  } else {
    return;
  }
  ++g_pad.packet;
}

// Reads the lines written since the last call.
void ReadScript() {
  const std::wstring file = Variable(L"KAVREL_TEST_PAD");
  if (file.empty()) return;
  HANDLE script = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (script == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER at{};
  at.QuadPart = g_read;
  ::SetFilePointerEx(script, at, nullptr, FILE_BEGIN);
  char bytes[4096];
  DWORD got = 0;
  while (::ReadFile(script, bytes, sizeof(bytes), &got, nullptr) && got > 0) {
    g_read += got;
    g_pending.append(bytes, got);
  }
  ::CloseHandle(script);
}

void PlayOneLine() {
  const std::size_t end = g_pending.find('\n');
  if (end == std::string::npos) return;
  Play(g_pending.substr(0, end));
  g_pending.erase(0, end + 1);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(instance, path, MAX_PATH);
    Log(std::string("loaded ") + path);
  }
  return TRUE;
}

__declspec(dllexport) DWORD WINAPI XInputGetState(DWORD user, XINPUT_STATE* state) {
  if (user >= XUSER_MAX_COUNT || state == nullptr) return ERROR_BAD_ARGUMENTS;
  if (user != 0) return ERROR_DEVICE_NOT_CONNECTED;
  ++g_looks;
  ReadScript();
  PlayOneLine();
  if (!g_pad.connected) return ERROR_DEVICE_NOT_CONNECTED;
  state->dwPacketNumber = g_pad.packet;
  state->Gamepad = g_pad.gamepad;
  return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI XInputSetState(DWORD user, XINPUT_VIBRATION* vibration) {
  if (user >= XUSER_MAX_COUNT || vibration == nullptr) return ERROR_BAD_ARGUMENTS;
  Log("motors " + std::to_string(user) + " " + std::to_string(vibration->wLeftMotorSpeed) + " " +
      std::to_string(vibration->wRightMotorSpeed));
  return user == 0 && g_pad.connected ? ERROR_SUCCESS : ERROR_DEVICE_NOT_CONNECTED;
}

__declspec(dllexport) void WINAPI XInputEnable(BOOL) {}

}  // extern "C"
