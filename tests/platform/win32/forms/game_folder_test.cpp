// SPDX-License-Identifier: MIT
// Where the Windows build works, on Windows' own file system under Wine: the
// working folder of a copy of its own and of an installed game, the copies of
// the installed pictures and sounds, the lock a second copy finds held, and
// a start from inside a compressed folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/win32/forms/archive_start.h"
#include "platform/win32/forms/folder_lock.h"
#include "platform/win32/forms/game_folder.h"
// clang-format off
#include "platform/win32/forms/native.h"  // before the shell's header, see there
#include <shlobj.h>
// clang-format on
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Goes through the wide form, because path::string() on Windows gives the active code page. The ï
// in the folder names below makes a wrong conversion show.
std::string Utf8(const fs::path& path) { return forms::native::Narrow(path.wstring()); }

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing copy fails the comparison instead of throwing.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only works out the path and creates nothing. It lies in the profile of the account running the
// tests, not in a temporary folder, so what one test leaves there the next one meets.
fs::path LocalWorkingFolder() {
  PWSTR local = nullptr;
  ::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local);
  // The shell's string has to be copied before it is freed. A null pointer counts as an empty one,
  // and CoTaskMemFree accepts null.
  fs::path folder = fs::path(local ? local : L"") / "Kavrel";
  ::CoTaskMemFree(local);
  return folder;
}

// std::filesystem's times here are whole seconds; the file's own are finer.
FILETIME WriteTime(const fs::path& path) {
  // Zeroed first, so a failed query gives the time zero and not stray memory.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// The file must exist already. The two null times in the SetFileTime call leave creation and last
// access as they were.
void SetWriteTime(const fs::path& path, const FILETIME& time) {
  HANDLE file =
      ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ::SetFileTime(file, nullptr, nullptr, &time);
  ::CloseHandle(file);
}

// ---------------------------------------------------------------- the folders

TEST(GameFolderTest, ACopyOfItsOwnWorksBesideItself) {
  TempFolder program("kavrel wïn own");
  const forms::internal::GameFolders folders =
      forms::internal::ChooseGameFolders(Utf8(program.path()));
  EXPECT_EQ(folders.working, Utf8(program.path()));
  // With no "data" folder beside the program there is nothing to copy from, and the empty string
  // says so.
  EXPECT_TRUE(folders.data.empty());
  EXPECT_TRUE(fs::is_empty(program.path())) << "the test for new files left one behind";
}

TEST(GameFolderTest, AnInstalledGameWorksInLocalAppDataAndReadsItsDataFolder) {
  TempFolder program("kavrel wïn installed");
  // This one subfolder is all that tells an installed game from the copy in the test above.
  fs::create_directory(program.path() / "data");
  const forms::internal::GameFolders folders =
      forms::internal::ChooseGameFolders(Utf8(program.path()));
  EXPECT_EQ(forms::native::Widen(folders.working), LocalWorkingFolder().wstring());
  EXPECT_EQ(forms::native::Widen(folders.data), (program.path() / "data").wstring());
  // Must be there on return, whether it existed before the call or not.
  EXPECT_TRUE(fs::is_directory(LocalWorkingFolder()));
  EXPECT_EQ(std::distance(fs::directory_iterator(program.path()), fs::directory_iterator()), 1)
      << "nothing but the data folder";
}

TEST(GameFolderTest, AFileInTheWayOfTheWorkingFolderIsAnErrorNamingIt) {
  TempFolder program("kavrel wïn blocked");
  fs::create_directory(program.path() / "data");
  // An earlier test may have left the folder here, and while it stands no file can be created
  // under its name.
  fs::remove_all(LocalWorkingFolder());
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the folders are chosen.
  std::ofstream(LocalWorkingFolder()) << "not a folder";
  try {
    forms::internal::ChooseGameFolders(Utf8(program.path()));
    ADD_FAILURE() << "no error";
  } catch (const forms::RuntimeError& error) {
    EXPECT_EQ(error.number(), forms::error::kPathFileAccess);
    EXPECT_THAT(error.what(), HasSubstr("Kavrel"));
  }
  // The file has to go again, or every later choice of an installed game's folders would meet it.
  fs::remove(LocalWorkingFolder());
}

// ---------------------------------------------------------------- the copies

TEST(GameFolderTest, PicturesAndSoundsAreCopiedOnlyWhenTheyDiffer) {
  TempFolder data("kavrel wïn data");
  TempFolder working("kavrel wïn working");
  // The names cover the three endings, one of them in capitals, and a name with a blank.
  for (const char* name : {"bg.jpg", "Kavrel mask.JPG", "Fire.wav", "portrait.gif"}) {
    data.Write(name, std::string("installed ") + name);
  }
  data.Write("kavrel.exe", "program");
  data.Write("README.txt", "text");
  // A folder with a picture's ending: the ending alone must not get it copied.
  fs::create_directory(data.path() / "sub.jpg");
  working.Write("mine.txt", "the user's own");
  working.Write("bg.bmp", "converted");
  // The old sound has 14 bytes and the installed one, "installed Fire.wav", 18, so the size alone
  // shows the difference. The other two files have no counterpart in the data folder and must
  // survive untouched.
  working.Write("Fire.wav", "an older sound");

  forms::internal::CopyDataFiles(Utf8(data.path()), Utf8(working.path()));
  for (const char* name : {"bg.jpg", "Kavrel mask.JPG", "Fire.wav", "portrait.gif"}) {
    EXPECT_EQ(ReadAll(working.path() / name), std::string("installed ") + name) << name;
  }
  for (const char* name : {"kavrel.exe", "README.txt", "sub.jpg"}) {
    EXPECT_FALSE(fs::exists(working.path() / name)) << name;
  }
  EXPECT_EQ(ReadAll(working.path() / "mine.txt"), "the user's own");
  EXPECT_EQ(ReadAll(working.path() / "bg.bmp"), "converted");

  // Same size and time: taken for the same file and left alone.
  const fs::path copy = working.path() / "bg.jpg";
  const FILETIME time = WriteTime(copy);
  // "installed bg.jpg" has 16 bytes, so the copy becomes 16 times x under its old time. Any
  // copying would bring the installed text back, which makes the x's proof that the file was
  // skipped.
  const std::string same_size(ReadAll(copy).size(), 'x');
  std::ofstream(copy, std::ios::binary) << same_size;
  // Has to come after the write above, which moves the time to now.
  SetWriteTime(copy, time);
  forms::internal::CopyDataFiles(Utf8(data.path()), Utf8(working.path()));
  EXPECT_EQ(ReadAll(copy), same_size);

  // A newer installed file replaces the copy; nothing is left half made.
  data.Write("bg.jpg", "upgraded");
  // "upgraded" has 8 bytes against the 16 of the copy, so this does not depend on how finely the
  // clock tells the two writes apart.
  forms::internal::CopyDataFiles(Utf8(data.path()), Utf8(working.path()));
  EXPECT_EQ(ReadAll(copy), "upgraded");
  for (const auto& entry : fs::directory_iterator(working.path())) {
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  }
}

TEST(GameFolderTest, AReadOnlyInstalledFileGivesAReplaceableCopy) {
  TempFolder data("kavrel wïn data");
  TempFolder working("kavrel wïn working");
  data.Write("crash.wav", "one");
  const std::wstring installed = (data.path() / "crash.wav").wstring();
  ::SetFileAttributesW(installed.c_str(), FILE_ATTRIBUTE_READONLY);
  forms::internal::CopyDataFiles(Utf8(data.path()), Utf8(working.path()));
  // For a missing file this gives INVALID_FILE_ATTRIBUTES, which has every bit set, so the check
  // below fails then too.
  const DWORD attributes = ::GetFileAttributesW((working.path() / "crash.wav").c_str());
  // Windows' own file copy carries the read-only attribute along, and a copy that kept it could
  // not simply be overwritten by the next version.
  EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
  ::SetFileAttributesW(installed.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Possible only because the installed file was made writable again just above. The new text is
  // also longer, 11 bytes against 3.
  data.Write("crash.wav", "two, longer");
  forms::internal::CopyDataFiles(Utf8(data.path()), Utf8(working.path()));
  EXPECT_EQ(ReadAll(working.path() / "crash.wav"), "two, longer");
}

TEST(GameFolderTest, ACopyInTheWayOfAFolderIsAnErrorNamingIt) {
  TempFolder data("kavrel wïn data");
  TempFolder working("kavrel wïn working");
  data.Write("bg.jpg", "picture");
  fs::create_directory(working.path() / "bg.jpg");
  try {
    forms::internal::CopyDataFiles(Utf8(data.path()), Utf8(working.path()));
    ADD_FAILURE() << "no error";
  } catch (const forms::RuntimeError& error) {
    EXPECT_EQ(error.number(), forms::error::kPathFileAccess);
    EXPECT_THAT(error.what(), HasSubstr("bg.jpg"));
  }
  // The blocking folder alone: a copy that fails must take its unfinished file away with it.
  EXPECT_EQ(std::distance(fs::directory_iterator(working.path()), fs::directory_iterator()), 1);
}

// ---------------------------------------------------------------- the lock

TEST(FolderLockTest, AFolderHeldByAnotherProcessIsFoundHeldWithItsHolder) {
  TempFolder folder("kavrel wïn lock");
  // Held as another copy of the game holds it.
  HANDLE other =
      ::CreateFileW((folder.path() / "kavrel.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(other, "4242", 4, &written, nullptr);
  // Share modes count for each opening and not for each process, so a handle in this same process
  // can play the other copy.
  EXPECT_FALSE(forms::internal::HoldFolder(Utf8(folder.path())));
  // The lock file holds the process id as decimal digits. Reading it while it is held works only
  // if the reader allows shared writing, since the holder's handle has write access.
  EXPECT_EQ(forms::internal::FolderHolder(Utf8(folder.path())), 4242u);
  ::CloseHandle(other);

  // Its holder gone, as after a crash: the file left behind holds nothing.
  EXPECT_TRUE(forms::internal::HoldFolder(Utf8(folder.path())));
  EXPECT_TRUE(forms::internal::HoldFolder(Utf8(folder.path()))) << "held by us already";
  // The 4242 left in the file must have been replaced by our own id.
  EXPECT_EQ(forms::internal::FolderHolder(Utf8(folder.path())), ::GetCurrentProcessId());
  // Opened with the access and sharing of the first handle, but OPEN_ALWAYS, since the file exists
  // by now.
  HANDLE second =
      ::CreateFileW((folder.path() / "kavrel.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  EXPECT_EQ(second, INVALID_HANDLE_VALUE) << "a second copy could take it";
  if (second != INVALID_HANDLE_VALUE) ::CloseHandle(second);
}

TEST(FolderLockTest, AProcessWithoutAWindowCannotBeBroughtForward) {
  EXPECT_FALSE(forms::internal::BringForward(0));
  EXPECT_FALSE(forms::internal::BringForward(::GetCurrentProcessId()));
}

// ---------------------------------------------------------------- archives

TEST(ArchiveStartTest, TheFoldersArchiveToolsRunAProgramFromAreKnown) {
  const std::string temp = "C:\\Users\\Ann\\AppData\\Local\\Temp";
  struct Case {
    const char* folder;
    // No value means an ordinary folder, an empty string an archive tool's folder that does not
    // tell the archive's name.
    std::optional<std::string> archive;
  };
  // In "\Temp1_kavrel-windows.zip\Kavrel" the first folder below temp decides: Temp, digits, an
  // underscore, then the archive's name. What follows is ignored. Without the digits, or with
  // nothing after the underscore, it is an ordinary folder.
  const Case cases[] = {
      {"\\Temp1_kavrel-windows.zip\\Kavrel", "kavrel-windows.zip"},
      {"\\Temp12_my games (2).zip", "my games (2).zip"},
      {"\\temp3_KAVREL.ZIP\\a\\b", "KAVREL.ZIP"},
      {"\\7zO8B4C2F1A\\Kavrel", ""},
      {"\\Rar$EXa1234.5678\\Kavrel", ""},
      {"\\Temp_kavrel.zip\\Kavrel", std::nullopt},
      {"\\TempX_kavrel.zip", std::nullopt},
      {"\\Temp1_", std::nullopt},
      {"\\Kavrel", std::nullopt},
      {"", std::nullopt},
      {"\\7zOxyz", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forms::internal::ArchiveRunFrom(temp + c.folder, temp), c.archive) << c.folder;
    // Windows itself gives the temporary folder with a trailing backslash, so both spellings must
    // give the same answer.
    EXPECT_EQ(forms::internal::ArchiveRunFrom(temp + c.folder, temp + "\\"), c.archive) << c.folder;
  }
  // The same names elsewhere are ordinary folders.
  EXPECT_EQ(forms::internal::ArchiveRunFrom("D:\\Games\\Temp1_kavrel.zip\\Kavrel", temp),
            std::nullopt);
  // "...\TempX" begins with the text of "...\Temp" but is not inside it, so a match has to end at
  // a separator.
  EXPECT_EQ(
      forms::internal::ArchiveRunFrom("C:\\Users\\Ann\\AppData\\Local\\TempX\\Temp1_k.zip", temp),
      std::nullopt);
  // Folder names compare without regard to case, as in Windows.
  EXPECT_EQ(
      forms::internal::ArchiveRunFrom("c:\\users\\ann\\appdata\\local\\temp\\Temp1_k.zip", temp),
      "k.zip");
}

TEST(ArchiveStartTest, TheMessageNamesTheArchiveAndTheFolder) {
  const std::string folder = "C:\\Temp\\Temp1_kavrel-windows.zip\\Kavrel";
  const std::string named = forms::internal::ExtractFirstMessage("kavrel-windows.zip", folder);
  EXPECT_THAT(named, HasSubstr("compressed folder kavrel-windows.zip"));
  EXPECT_THAT(named, HasSubstr("Extract All"));
  EXPECT_THAT(named, HasSubstr(folder));
  // Without a name the message falls back to a general wording.
  EXPECT_THAT(forms::internal::ExtractFirstMessage("", folder),
              HasSubstr("inside a compressed folder"));
}

}  // namespace
