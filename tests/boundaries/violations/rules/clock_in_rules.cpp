// SPDX-License-Identifier: MIT
// Breaks the boundary on purpose: the include test must find this.
#include <chrono>
#include <ctime>
#include <random>
#include <thread>
