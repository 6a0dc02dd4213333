// SPDX-License-Identifier: MIT
// The registry functions on small hive files, read as the About box reads
// them: open with 0x2003F, query into a 1024-byte buffer, close.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <fstream>

#include "platform/linux/winapi/registry_hive.h"
#include "platform/winapi/winapi.h"
#include "tests/support/env_guard.h"
#include "tests/support/temp_folder.h"

namespace win {
namespace {

using test_support::EnvGuard;
using test_support::TempFolder;

constexpr REGSAM kAboutBoxAccess = 0x2003F;
constexpr const char* kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// Puts commas between the items and none after the last, since the parser refuses an empty item:
// LongHex(3) gives 5a,5a,5a.
std::string LongHex(int bytes) {
  std::string hex;
  for (int i = 0; i < bytes; ++i) hex += (i ? "," : "") + std::string("5a");
  return hex;
}

// The raw literal holds the file's own escapes, so a doubled backslash here is one backslash in
// the value. Big is 1100 bytes, more than the 1024-byte buffer of ReadValue takes. The text ends
// in a line break, so a test can append a further line, which then falls under the Shared Tools
// Location key.
const std::string kHive = R"(Windows Registry Editor Version 5.00

; written by hand for the tests
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
"PATH"="C:\\Program Files\\Common Files\\msinfo32.exe"
"NoZero"=hex(1):41,42,43
"Count"=dword:00010203
"Expand"=hex(2):25,00
"Blob"=hex:01,02,\
  03,04
"Quoted \"name\""="say \"hi\" \\ bye"
@="the default"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools Location]
"MSINFO"="C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo"
"Big"=hex:)" + LongHex(1100) +
                          "\n";

// The outcome of one ReadValue. The status starts at -1 so that an untouched one does not pass for
// success. The bytes stay empty unless the query succeeds, while size keeps what the query
// reported even when it failed.
struct Read {
  LONG status = -1;
  DWORD type = 0xFFFF;
  DWORD size = 0;
  std::vector<std::uint8_t> bytes;
};

// The About box's way: open, query into 1024 bytes, close on every path.
Read ReadValue(const char* key_name, const char* value_name) {
  Read read;
  // Starts as something other than zero, so that the check below proves that a failed open sets
  // the handle to 0.
  HKEY key = 0xDEAD;
  read.status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_name, 0, kAboutBoxAccess, &key);
  if (read.status != ERROR_SUCCESS) {
    EXPECT_EQ(key, 0u);
    // The result is not checked here: the handle is 0 by now, and closing 0 reports an error.
    RegCloseKey(key);
    return read;
  }
  std::vector<std::uint8_t> buffer(1024, 0);
  // Goes in as the room in the buffer and comes back as the size of the value.
  read.size = 1024;
  read.status = RegQueryValueExA(key, value_name, nullptr, &read.type, buffer.data(), &read.size);
  // The copy must wait for success: with ERROR_MORE_DATA the size is that of the value, 1100 for
  // Big, and the range would run past the 1024 bytes of the buffer.
  if (read.status == ERROR_SUCCESS) read.bytes.assign(buffer.begin(), buffer.begin() + read.size);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  return read;
}

// Builds the expected data of a text value. Text written in quotes in the hive is stored with a
// closing zero byte, but hex(1) data is stored as listed, so 41,42,43 is three bytes and takes
// with_zero as false.
std::vector<std::uint8_t> Bytes(std::string_view text, bool with_zero) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (with_zero) bytes.push_back(0);
  return bytes;
}

// The order of the members matters: dir comes first because the hive's path and both guards are
// built from it. No hive exists until a test calls WriteHive, so a test that skips it runs against
// a missing file.
class Registry : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the next open reads it. A second call replaces the first text.
  void WriteHive(const std::string& text) { std::ofstream(hive_path) << text; }

  TempFolder dir;
  const std::string hive_path = dir / "registry.reg";
  EnvGuard hive_env{"KAVREL_REGISTRY", hive_path};
  // A folder that is not there, so no desktop tool turns up on the search path and stands in for a
  // PATH value the hive lacks.
  EnvGuard no_tools{"PATH", dir / "no-programs-here"};
};

TEST_F(Registry, ReadsEachKindOfValueAsStored) {
  WriteHive(kHive);
  // The number 00010203 is expected lowest byte first, as 03,02,01,00. Types 2 and 3 are what
  // hex(2) and plain hex give. The quoted name is asked for in another case than the hive has, and
  // both the empty and the null name must reach the value written as @.
  const struct {
    const char* name;
    DWORD type;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"PATH", REG_SZ, Bytes("C:\\Program Files\\Common Files\\msinfo32.exe", true)},
      {"NoZero", REG_SZ, Bytes("ABC", false)},
      {"Count", REG_DWORD, {0x03, 0x02, 0x01, 0x00}},
      {"Expand", 2, {0x25, 0x00}},
      {"Blob", 3, {1, 2, 3, 4}},
      {"quoted \"NAME\"", REG_SZ, Bytes("say \"hi\" \\ bye", true)},
      {"", REG_SZ, Bytes("the default", true)},
      {nullptr, REG_SZ, Bytes("the default", true)},
  };
  for (const auto& c : cases) {
    const Read read = ReadValue(kMsinfo, c.name);
    // Streaming a null char pointer is undefined, so the null name gets a text of its own for the
    // messages.
    const char* shown = c.name ? c.name : "(null)";
    ASSERT_EQ(read.status, ERROR_SUCCESS) << shown;
    EXPECT_EQ(read.type, c.type) << shown;
    EXPECT_EQ(read.size, c.bytes.size()) << shown;
    EXPECT_EQ(read.bytes, c.bytes) << shown;
  }
}

TEST_F(Registry, KeysAndValuesAreFoundWhateverTheirCase) {
  WriteHive(kHive);
  const Read read = ReadValue("software\\MICROSOFT\\shared tools location", "msinfo");
  ASSERT_EQ(read.status, ERROR_SUCCESS);
  EXPECT_EQ(read.bytes, Bytes("C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo", true));
}

TEST_F(Registry, MissingKeysAndValuesAreNotFound) {
  WriteHive(kHive);
  EXPECT_EQ(ReadValue("SOFTWARE\\Nobody", "PATH").status, ERROR_FILE_NOT_FOUND);
  // Shared is only the beginning of the name Shared Tools: a path has to match whole parts, not
  // letters.
  EXPECT_EQ(ReadValue("SOFTWARE\\Microsoft\\Shared", "PATH").status, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadValue(kMsinfo, "Missing").status, ERROR_FILE_NOT_FOUND);
  // A key above one named in the file exists, with no values of its own.
  EXPECT_EQ(ReadValue("SOFTWARE\\Microsoft", "PATH").status, ERROR_FILE_NOT_FOUND);
  // ReadValue gives the same status for a missing key and a missing value, so the parent is opened
  // directly to show that it exists.
  HKEY parent = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft", 0, kAboutBoxAccess, &parent),
            ERROR_SUCCESS);
  HKEY child = 0;
  // A key can be opened relative to another open key, and the case of the name does not matter
  // there either.
  EXPECT_EQ(RegOpenKeyExA(parent, "shared tools\\msinfo", 0, kAboutBoxAccess, &child),
            ERROR_SUCCESS);
  DWORD size = 0;
  // With no buffer and no place for the type, the query just reports the size.
  EXPECT_EQ(RegQueryValueExA(child, "Count", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  RegCloseKey(child);
  RegCloseKey(parent);
}

TEST_F(Registry, ValueLargerThanTheBufferAsksForMoreAndTellsTheSize) {
  WriteHive(kHive);
  const Read read = ReadValue("SOFTWARE\\Microsoft\\Shared Tools Location", "Big");
  EXPECT_EQ(read.status, ERROR_MORE_DATA);
  EXPECT_EQ(read.size, 1100u);

  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMsinfo, 0, kAboutBoxAccess, &key), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  // A null buffer asks for the size and succeeds, even though the size passed in is 0.
  EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  std::array<BYTE, 4> exact{};
  // The size is still 4 from the query before, so this is the boundary case of a buffer that fits
  // exactly.
  EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, exact.data(), &size), ERROR_SUCCESS);
  std::array<BYTE, 4> small{9, 9, 9, 9};
  // One byte short: the query has to fail and raise the size from 3 to the 4 it needs.
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, small.data(), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  DWORD reserved = 0;
  // The reserved argument must be null, and a buffer without a size is refused as well.
  EXPECT_NE(RegQueryValueExA(key, "Count", &reserved, &type, exact.data(), &size), ERROR_SUCCESS);
  EXPECT_NE(RegQueryValueExA(key, "Count", nullptr, &type, exact.data(), nullptr), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(Registry, IsReadAfreshAtEveryOpen) {
  WriteHive(kHive);
  HKEY before = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMsinfo, 0, kAboutBoxAccess, &before), ERROR_SUCCESS);
  // The new hive names the same key with PATH alone, so a Count found afterwards would come from
  // the old text.
  WriteHive("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" + std::string(kMsinfo) +
            "]\n\"PATH\"=\"/usr/bin/new\"\n");
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").bytes, Bytes("/usr/bin/new", true));
  EXPECT_EQ(ReadValue(kMsinfo, "Count").status, ERROR_FILE_NOT_FOUND);
  // A key opened before keeps what it saw when it was opened.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(before, "Count", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  RegCloseKey(before);
}

TEST_F(Registry, MissingHiveIsAnEmptyRegistry) {
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").status, ERROR_FILE_NOT_FOUND);
  HKEY root = 0;
  // An empty subkey name opens the root itself, which exists even without a hive file.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, kAboutBoxAccess, &root), ERROR_SUCCESS);
  RegCloseKey(root);
}

TEST_F(Registry, HiveThatCannotBeReadDeniesAccess) {
  // A folder exists but cannot be read as a file, which must be told apart from a missing hive:
  // that one gives ERROR_FILE_NOT_FOUND.
  const EnvGuard folder_as_hive{"KAVREL_REGISTRY", dir.path().string()};
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").status, ERROR_ACCESS_DENIED);
}

TEST_F(Registry, HiveWithoutReadPermissionDeniesAccess) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their mode";
  WriteHive(kHive);
  ::chmod(hive_path.c_str(), 0);
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").status, ERROR_ACCESS_DENIED);
}

TEST_F(Registry, MalformedHiveIsAnEmptyRegistry) {
  // One bad line voids the whole hive: PATH stands well formed further up and is still not found.
  WriteHive(kHive + "\"Broken\"=dword:xyz\n");
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").status, ERROR_FILE_NOT_FOUND);
}

TEST(HiveParser, RefusesWhatIsNotAWellFormedExport) {
  // A valid start, so that a text built on it is refused for the line added after it.
  const std::string head = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n";
  // Some cases sit just past a limit: 123456789 has nine digits where a dword holds eight, and
  // hex:100 is more than one byte.
  const std::string broken[] = {
      "",
      "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n",
      "Windows Registry Editor Version 5.00\n\"v\"=\"before any key\"\n",
      head + "\"v\"=dword:123456789\n",
      head + "\"v\"=dword:\n",
      head + "\"v\"=\"unterminated\n",
      head + "\"v\"=\"bad \\n escape\"\n",
      head + "\"v\"=\"text\" trailing\n",
      head + "\"v\"=hex:01,zz\n",
      head + "\"v\"=hex:01,,02\n",
      head + "\"v\"=hex:100\n",
      head + "\"v\"=hex(q):01\n",
      head + "\"v\"=hex(1:01\n",
      head + "\"v\"=number\n",
      head + "\"v\" \"missing equals\"\n",
      head + "v=\"unquoted name\"\n",
      head + "[HKEY_LOCAL_MACHINE\\unclosed\n",
      head + "[]\n",
  };
  for (const std::string& text : broken) EXPECT_FALSE(ParseHive(text)) << text;
}

TEST(HiveParser, ReadsCommentsRemovalsAndWindowsLineEnds) {
  // The text opens with a UTF-8 byte order mark and ends its lines in CR LF. The value y is set
  // and then removed by the minus sign, and key C is named and then removed the same way.
  const std::optional<Hive> hive = ParseHive(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\A\\B]\r\n\"x\"=\"1\"\r\n\"y\"=dword:2\r\n\"y\"=-\r\n"
      "[HKEY_LOCAL_MACHINE\\A\\C]\r\n; a comment\r\n"
      "[-HKEY_LOCAL_MACHINE\\A\\C]\r\n");
  ASSERT_TRUE(hive);
  EXPECT_TRUE(hive->Find("hkey_local_machine\\a\\b", "x"));
  EXPECT_FALSE(hive->Find("hkey_local_machine\\a\\b", "y"));
  // A has no line of its own; it exists because A\B does, and losing A\C does not change that.
  EXPECT_TRUE(hive->HasKey("hkey_local_machine\\a"));
  EXPECT_FALSE(hive->HasKey("hkey_local_machine\\a\\c"));
}

// A removal takes a key and what lies below it, and nothing that only
// starts with the same letters; keys below a key make it exist.
TEST(HiveParser, RemovalsTakeTheSubtreeAndNoNeighbour) {
  // The neighbours are chosen for their sorting: a space and an exclamation mark come before the
  // backslash, so B C and B! sort between B and B\C, and a removal that took one unbroken run of
  // sorted names would go wrong. The key B] also shows that a name may contain a closing bracket.
  // The removal is spelled in lower case on purpose.
  const std::optional<Hive> hive = ParseHive(
      "Windows Registry Editor Version 5.00\n"
      "[HKEY_LOCAL_MACHINE\\T\\B]\n[HKEY_LOCAL_MACHINE\\T\\B\\C]\n[HKEY_LOCAL_MACHINE\\T\\B\\C\\D]"
      "\n"
      "[HKEY_LOCAL_MACHINE\\T\\B C]\n[HKEY_LOCAL_MACHINE\\T\\B!]\n[HKEY_LOCAL_MACHINE\\T\\BC]\n"
      "[HKEY_LOCAL_MACHINE\\T\\B]]\n[HKEY_LOCAL_MACHINE\\S "
      "Location]\n[HKEY_LOCAL_MACHINE\\S\\Tool]\n"
      "[-HKEY_LOCAL_MACHINE\\t\\b]\n");
  ASSERT_TRUE(hive);
  for (const char* gone : {"t\\b", "t\\b\\c", "t\\b\\c\\d"}) {
    EXPECT_FALSE(hive->HasKey(std::string("hkey_local_machine\\") + gone)) << gone;
  }
  // The key s exists through S\Tool alone, and S Location sorts between the two, so looking just
  // at the name that follows s would miss it.
  for (const char* kept : {"t\\b c", "t\\b!", "t\\bc", "t\\b]", "s location", "s", "s\\tool"}) {
    EXPECT_TRUE(hive->HasKey(std::string("hkey_local_machine\\") + kept)) << kept;
  }
}

// A hive of many keys and as many removals. Reading it must cost in
// proportion to its size: four times the hive, about four times the work
// (the processor time of this thread, the least of three tries), where
// removals that each looked at every key cost sixteen times.
TEST(HiveParser, ReadingCostsInProportionToTheSize) {
  const auto hive_of = [](int keys) {
    std::string text = "Windows Registry Editor Version 5.00\n";
    for (int i = 0; i < keys; ++i)
      text += "[HKEY_LOCAL_MACHINE\\K" + std::to_string(i) + "]\n\"v\"=dword:1\n";
    // Removes the keys in the opposite order to their making, so hive_of(2) adds K0 and K1, then
    // removes K1 and K0, and nothing is left.
    for (int i = 0; i < keys; ++i)
      text += "[-HKEY_LOCAL_MACHINE\\K" + std::to_string(keys - 1 - i) + "]\n";
    return text;
  };
  const auto cost = [](const std::string& text) {
    double least = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
      timespec start{}, end{};
      ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
      const std::optional<Hive> hive = ParseHive(text);
      ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
      // Checked after the clock has stopped; an empty result proves that the removals were really
      // carried out.
      EXPECT_TRUE(hive && hive->keys.empty());
      // The difference in nanoseconds may be negative and the sum still comes out right: from 1.9
      // s to 2.1 s is 1 - 0.8 = 0.2 s.
      least = std::min(least, static_cast<double>(end.tv_sec - start.tv_sec) +
                                  static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9);
    }
    return least;
  };
  const std::string once = hive_of(10000);
  const std::string four_times = hive_of(40000);
  ASSERT_GT(four_times.size(), 1u << 20);  // beyond a megabyte, like the hive that froze the game
  const double ratio = cost(four_times) / cost(once);
  // The limit lies between the 4 of proportional work and the 16 of quadratic work, a factor of
  // two from each, which leaves room for noise in the timing.
  EXPECT_LT(ratio, 8.0) << "four times the hive took " << ratio << " times the work";
}

// A named pipe for a hive would hold the About box until a writer came.
TEST_F(Registry, AHiveThatIsAPipeDeniesAccessAtOnce) {
  ASSERT_EQ(::mkfifo(hive_path.c_str(), 0644), 0);
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").status, ERROR_ACCESS_DENIED);
}

TEST_F(Registry, HandlesAreCheckedAndClosedOnce) {
  WriteHive(kHive);
  EXPECT_NE(RegCloseKey(0), ERROR_SUCCESS);
  EXPECT_NE(RegCloseKey(0x1234), ERROR_SUCCESS);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMsinfo, 0, kAboutBoxAccess, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Once closed, a handle must be refused everywhere: by a second close, by a query and as the
  // parent of another open.
  EXPECT_NE(RegCloseKey(key), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_NE(RegQueryValueExA(key, "PATH", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  HKEY out = 0;
  EXPECT_NE(RegOpenKeyExA(key, "x", 0, kAboutBoxAccess, &out), ERROR_SUCCESS);
  // Zero does not stand for a root key.
  EXPECT_NE(RegOpenKeyExA(0, kMsinfo, 0, kAboutBoxAccess, &out), ERROR_SUCCESS);
  EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMsinfo, 0, kAboutBoxAccess, nullptr), ERROR_SUCCESS);
}

// Adds a folder for desktop tools to the search path. Its guard is built after those of the base
// class, so its PATH replaces the one that finds nothing. The first folder listed is not created,
// so the search has to go on to the second.
class SystemInformation : public Registry {
 protected:
  // Writes a small script under the given name; the mode decides whether it counts as a program.
  void Tool(const std::string& name, int mode) {
    std::filesystem::create_directories(tools);
    const std::string path = tools + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), static_cast<mode_t>(mode));
  }
  const std::string tools = dir / "bin";
  EnvGuard path_env{"PATH", dir / "empty" + ":" + tools};
};

TEST_F(SystemInformation, AnsweredWithTheDesktopToolWhenTheHiveNamesNone) {
  Tool("gnome-system-monitor", 0755);
  // No hive was written, so the answer is the tool's full path, in the form of a text value with
  // its closing zero.
  const Read read = ReadValue(kMsinfo, "PATH");
  ASSERT_EQ(read.status, ERROR_SUCCESS);
  EXPECT_EQ(read.type, REG_SZ);
  EXPECT_EQ(read.bytes, Bytes(tools + "/gnome-system-monitor", true));
}

TEST_F(SystemInformation, TheHiveSaysFirst) {
  Tool("gnome-system-monitor", 0755);
  WriteHive(kHive);
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").bytes,
            Bytes("C:\\Program Files\\Common Files\\msinfo32.exe", true));
}

// The hive's second place for the tool is the About box's to try: the
// desktop's tool stands in only for hives that name it nowhere.
TEST_F(SystemInformation, TheSharedToolsLocationWinsOverTheDesktopTool) {
  Tool("gnome-system-monitor", 0755);
  WriteHive(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n"
      "\"MSINFO\"=\"/opt/msinfo\"\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n");
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").status, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO").bytes,
            Bytes("/opt/msinfo", true));
}

TEST_F(SystemInformation, KeyIsMissingWithoutARunnableTool) {
  // The file is on the search path but not executable, which must count the same as no tool.
  Tool("gnome-system-monitor", 0644);
  EXPECT_EQ(ReadValue(kMsinfo, "PATH").status, ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace win
