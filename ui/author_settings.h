// SPDX-License-Identifier: MIT
// The author's details shown in the help window and the About box. They are
// fixed texts of the program; the values are neutral ones of our own, and
// both mail addresses and the website lie under example.org so that no real
// person is named or mailed.
#pragma once

#include <string_view>

namespace kavrel::author {

inline constexpr std::string_view kName = "Robin Example";
inline constexpr std::string_view kNickname = "Kav";
inline constexpr std::string_view kCourseOfStudy = "B.Sc. Computer Science, third year";
inline constexpr std::string_view kInstitute = "Example Institute of Technology";
inline constexpr std::string_view kPostalAddress = "12 Sample Road, Exampleton";
inline constexpr std::string_view kWebsite = "www.example.org/kavrel";

// The About box's mail label and SendMail write to this one.
inline constexpr std::string_view kContactMail = "kavrel@example.org";
// The help text's sign-off asks for mail here; it is a setting of its own.
inline constexpr std::string_view kHelpMail = "robin@example.org";

}  // namespace kavrel::author
