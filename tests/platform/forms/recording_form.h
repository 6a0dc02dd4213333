// SPDX-License-Identifier: MIT
// A window for the forms tests of either backend: it records its events,
// counts the windows of its kind made and destroyed, and lets a test give a
// handler something to do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace forms::testing {

class RecordingForm : public Form {
 public:
  explicit RecordingForm(const FormProps& props = Props()) : Form(props) { ++created; }
  ~RecordingForm() override { ++destroyed; }

  static FormProps Props() {
    FormProps props;
    props.name = "frmTest";
    props.caption = "Test";
    props.client_width = 120;
    props.client_height = 90;
    props.border = BorderStyle::kFixedSingle;
    return props;
  }

  std::vector<std::string> events;
  std::int16_t cancel_unload = 0;
  std::function<void()> on_click;
  std::function<void()> on_unload;
  inline static int created = 0;
  inline static int destroyed = 0;

 protected:
  void Form_Activate() override { events.push_back("Activate"); }
  void Form_Unload(std::int16_t& cancel) override {
    events.push_back("Unload");
    cancel = cancel_unload;
    if (on_unload) on_unload();
  }
  void Form_Click() override {
    events.push_back("Click");
    if (on_click) on_click();
  }
  void Form_KeyPress(std::int16_t& key_ascii) override {
    events.push_back("KeyPress " + std::to_string(key_ascii));
  }
};

}  // namespace forms::testing
