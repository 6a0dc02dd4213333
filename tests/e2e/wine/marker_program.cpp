// SPDX-License-Identifier: MIT
// A stand-in for the System Information tool and the mail program: writes
// how many arguments it got, and each one, into the file named by the
// KAVREL_MARKER variable of its environment, as "count|arg|arg|".
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* marker = std::getenv("KAVREL_MARKER");
  if (marker == nullptr) return 2;
  std::string text = std::to_string(argc - 1) + "|";
  for (int i = 1; i < argc; ++i) text += std::string(argv[i]) + "|";
  std::FILE* out = std::fopen(marker, "wb");
  if (out == nullptr) return 1;
  std::fputs(text.c_str(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
