// SPDX-License-Identifier: MIT
// The playing-procedure text is stored exactly, line ends and trailing
// blanks included, with the sign-off built from the author settings.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/author_settings.h"
#include "ui/frm_help.h"

namespace kavrel::test {
namespace {

// Cuts the help text at each CR LF and checks the pieces, so that a lost trailing blank or a stray
// line end fails on a particular line. The separators are dropped and whatever follows the last
// one is kept, so "a\r\nb\r\n" gives "a", "b" and an empty piece. The tests that index into the
// result first assert that it is long enough.
std::vector<std::string> SplitAtCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  // The search resumes at start, just past the previous separator, so two separators in a row
  // yield an empty line.
  for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  lines.push_back(text.substr(start));  // what follows the last CR LF
  return lines;
}

TEST(PlayingProcedureText, IsElevenLinesEachEndingInCrLf) {
  const std::string text = PlayingProcedureText();
  const std::vector<std::string> lines = SplitAtCrLf(text);
  ASSERT_EQ(lines.size(), 12u) << "eleven lines and nothing after the last CR LF";
  EXPECT_EQ(lines.back(), "");
  for (const std::string& line : lines) {
    // The split has removed every CR LF pair, so a CR or LF still inside a piece stands alone.
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

TEST(PlayingProcedureText, GameplayLinesAreExact) {
  const std::vector<std::string> lines = SplitAtCrLf(PlayingProcedureText());
  // Fatal, because indexes up to 6 are read below.
  ASSERT_GE(lines.size(), 7u);
  const char* const expected[] = {
      "\tThe playing procedure of this ",
      "game is very simple. You will have to kill the ",
      "enimy comming from the top of the screen ",
      "using your weapon (pressing SPACE BAR). ",
      "After killing 15 enimy plane, you will meet ",
      "with the BOSS. You will have to shoot ten ",
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  }
  // Only the beginning is compared here. Searching backwards from position 0 can match nowhere but
  // at the start, so the result is 0 or npos.
  EXPECT_EQ(lines[6].rfind("times to kill the BOSS. ", 0), 0u) << lines[6];
}

TEST(PlayingProcedureText, SignOffCarriesTheAuthorSettings) {
  const std::vector<std::string> lines = SplitAtCrLf(PlayingProcedureText());
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6].back(), ' ');
  EXPECT_EQ(lines[7].back(), ' ');
  const std::string mail_end = std::string(author::kHelpMail) + "." + std::string(17, ' ');
  // Keeps the start position given to substr from wrapping round to a huge number when the line is
  // shorter than the expected ending.
  ASSERT_GE(lines[8].size(), mail_end.size());
  EXPECT_EQ(lines[8].substr(lines[8].size() - mail_end.size()), mail_end);
  EXPECT_EQ(lines[8][lines[8].size() - mail_end.size() - 1], ' ') << "a blank before the address";
  EXPECT_EQ(lines[9], "  \t\t--- " + std::string(author::kName) + ".");
  EXPECT_EQ(lines[10], std::string(author::kCourseOfStudy));
}

TEST(AuthorSettings, MailAndWebsiteLieUnderExampleOrg) {
  for (std::string_view mail : {author::kContactMail, author::kHelpMail}) {
    EXPECT_TRUE(mail.ends_with("@example.org")) << mail;
    EXPECT_EQ(mail.find(' '), std::string_view::npos) << mail;
  }
  // The website may have other text on either side of the name, so it is only searched for it,
  // whereas a mail address has to end in its domain.
  EXPECT_NE(author::kWebsite.find("example.org"), std::string_view::npos);
}

}  // namespace
}  // namespace kavrel::test
