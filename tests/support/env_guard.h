// SPDX-License-Identifier: MIT
// Sets or clears an environment variable for one test and puts the old
// value back afterwards.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace test_support {

class EnvGuard final {
 public:
  // A null value clears the variable.
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    Put(value);
  }
  EnvGuard(const char* name, const std::string& value) : EnvGuard(name, value.c_str()) {}
  ~EnvGuard() { Put(old_ ? old_->c_str() : nullptr); }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  void Put(const char* value) const {
    if (value != nullptr) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace test_support
