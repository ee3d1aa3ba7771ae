// The localiser and its file: languages by position, and files that load nothing.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/lang/localizer.h"
#include "tests/support/temp_dir.h"

namespace {

// Tests write their files into the fixture's temporary directory.
class LocalizerTest : public testsupport::TempDirTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = temp_.File(name);
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // its path is returned; binary mode keeps the "\r\n" bytes as written.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

// Mixes "\n" and "\r\n" line endings, opens with a ';' comment line, and holds a value that itself
// contains '='.
const char* kTwoLanguages =
    "; toolkit texts\n"
    "[English]\r\n"
    "cxSDateEditToday=Today\r\n"
    "[Portuguese]\r\n"
    "cxSDateEditToday=Hoje\r\n"
    "cxSDateEditClear=Limpar\r\n"
    "scxGridNoDataInfoText=<Sem dados = nenhum>\r\n";

TEST_F(LocalizerTest, LanguageAtPositionOneIsTheSecondSection) {
  lang::Localizer localizer;
  ASSERT_TRUE(localizer.LoadFromFile(Write("t.ini", kTwoLanguages)));
  // Languages come in section order, so index 0 is English and index 1 is Portuguese.
  EXPECT_EQ(localizer.Languages(), (std::vector<std::string>{"English", "Portuguese"}));
  ASSERT_TRUE(localizer.SetLanguageIndex(1));
  localizer.SetActive(true);
  EXPECT_EQ(localizer.Translate("cxSDateEditToday", "Today"), "Hoje");
  // Only the first '=' splits the line; the rest, including the second '=', is the value.
  EXPECT_EQ(localizer.Translate("scxGridNoDataInfoText", "x"), "<Sem dados = nenhum>");
  // A key absent from the section gives back the text passed in.
  EXPECT_EQ(localizer.Translate("cxSNotThere", "built-in"), "built-in");
}

TEST_F(LocalizerTest, OnlyLanguageIsTakenWhateverThePosition) {
  lang::Localizer localizer;
  ASSERT_TRUE(localizer.LoadFromText("[Portuguese]\ncxSDateEditToday=Hoje\n"));
  // With only one section in the file, index 1 still selects Portuguese.
  ASSERT_TRUE(localizer.SetLanguageIndex(1));
  localizer.SetActive(true);
  EXPECT_EQ(localizer.Translate("cxSDateEditToday", "Today"), "Hoje");
}

TEST_F(LocalizerTest, InactiveLocalizerGivesTheBuiltInTexts) {
  lang::Localizer localizer;
  ASSERT_TRUE(localizer.LoadFromText(kTwoLanguages));
  localizer.SetLanguageIndex(1);
  // SetActive was never called, so Translate returns the passed text despite the loaded section.
  EXPECT_EQ(localizer.Translate("cxSDateEditToday", "Today"), "Today");
}

TEST_F(LocalizerTest, WindowsCodePageFileIsReadAsSuch) {
  lang::Localizer localizer;
  // Bytes above 0x7F in the loaded text are read as single-byte characters and come back as
  // two-byte UTF-8 sequences.
  ASSERT_TRUE(localizer.LoadFromText("[Portuguese]\ncxSDateEditClear=Limpar sele\xE7\xE3o\n"));
  localizer.SetActive(true);
  EXPECT_EQ(localizer.Translate("cxSDateEditClear", ""), "Limpar sele\xC3\xA7\xC3\xA3o");
}

struct BadFile {
  const char* name;
  const char* bytes;  // nullptr: the file does not exist
};

class LocalizerBadFileTest : public LocalizerTest, public testing::WithParamInterface<BadFile> {};

TEST_P(LocalizerBadFileTest, LoadsNothingAndKeepsTheBuiltInTexts) {
  lang::Localizer localizer;
  // A good text is loaded first, so the test can see that a failed file leaves it in place.
  ASSERT_TRUE(localizer.LoadFromText("[Portuguese]\ncxSDateEditToday=Hoje\n"));
  localizer.SetActive(true);
  const std::string path = GetParam().bytes ? Write("bad.ini", GetParam().bytes) : temp_.File("missing.ini");
  EXPECT_FALSE(localizer.LoadFromFile(path));
  // What was loaded before stays; nothing of the bad file arrives.
  EXPECT_EQ(localizer.Translate("cxSDateEditToday", "Today"), "Hoje");
  // A localiser with no earlier load, given the same file, has nothing for the key and falls back
  // to the built-in text.
  lang::Localizer fresh;
  EXPECT_FALSE(fresh.LoadFromFile(path));
  fresh.SetLanguageIndex(0);
  fresh.SetActive(true);
  EXPECT_EQ(fresh.Translate("cxSDateEditToday", "Today"), "Today");
}

// Every row is a file rejected as a whole, even EntryBeforeSection, which has a valid section
// after the stray entry; each test is named from the row's name field. The binary row is split
// into two literals so that the hex escape ends before the letters that follow.
INSTANTIATE_TEST_SUITE_P(Files, LocalizerBadFileTest,
                         testing::Values(BadFile{"Missing", nullptr}, BadFile{"Empty", ""},
                                         BadFile{"OnlyComments", "; nothing\n# here\n"},
                                         BadFile{"EntryBeforeSection", "a=b\n[Portuguese]\n"},
                                         BadFile{"LineWithoutEquals", "[Portuguese]\njust text\n"},
                                         BadFile{"UnclosedSection", "[Portuguese\na=b\n"},
                                         BadFile{"EmptyKey", "[Portuguese]\n=b\n"},
                                         BadFile{"BinaryGarbage", "\x7F" "ELF\x01\x02\x00\x00"}),
                         [](const testing::TestParamInfo<BadFile>& row) { return std::string(row.param.name); });

TEST_F(LocalizerTest, UnreadableFileLoadsNothing) {
  lang::Localizer localizer;
  // A folder opens as a stream on Linux but cannot be read.
  EXPECT_FALSE(localizer.LoadFromFile(temp_.Path().string()));
}

}  // namespace
