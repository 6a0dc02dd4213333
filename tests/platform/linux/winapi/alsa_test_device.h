// SPDX-License-Identifier: MIT
// The sound tests play through the real libasound, on a private
// configuration the test writes: its default device is ALSA's file plugin
// over a null device, which passes every sample written to it on to a file
// of the test's. And a look at the thread that feeds the device.
#pragma once

#include <stdlib.h>
#include <sys/syscall.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace win::testing {

// Points libasound at `config`, written into `folder`; before the first
// sound, since libasound reads its configuration once. libasound takes the
// variable for a list of files separated by blanks: no blank in `folder`.
inline void UseAlsaConfig(const std::filesystem::path& folder, const std::string& config) {
  const std::filesystem::path file = folder / "asound.conf";
  std::ofstream(file) << config;
  ::setenv("ALSA_CONFIG_PATH", file.c_str(), 1);
}

// A default device that writes the raw samples played to `output`.
inline std::string FileDeviceConfig(const std::filesystem::path& output) {
  return "pcm.!default {\n"
         "  type file\n"
         "  slave.pcm \"nothing\"\n"
         "  file \"" +
         output.string() +
         "\"\n"
         "  format \"raw\"\n"
         "}\n"
         "pcm.nothing { type null }\n";
}

struct SoundThread {
  bool waiting = false;  // in a futex: asleep on its condition, not writing
  long voluntary_switches = 0;
};

// The thread that feeds the device, as the kernel sees it now; none before
// the device is opened.
inline std::optional<SoundThread> LookAtSoundThread() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name != "kavrel-sound") continue;
    SoundThread thread;
    long call = -1;
    std::ifstream(task.path() / "syscall") >> call;
    thread.waiting = call == SYS_futex;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
        thread.voluntary_switches = std::stol(line.substr(line.find(':') + 1));
      }
    }
    return thread;
  }
  return std::nullopt;
}

}  // namespace win::testing
