/*
 * Checks the way of a save record from fields to XML to cipher text and back, and the choice of
 * the passphrase that keys the cipher. The passphrase is state kept behind Helper's static
 * functions: LoadPassphrase sets it, and later Encrypt and Decrypt calls use it. Tests of the
 * cipher therefore build on PassphraseTest, which loads a known passphrase first, while tests of
 * the XML alone need no fixture. Much of the file is tables, where a row holds an input and its
 * expected outcome and one test body runs them all.
 */
#include "progress/Helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "EarlierCipherOutputs.h"
#include "SaveFixture.h"

namespace thumpyard::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// --- the stored form against the openssl tool ------------------------------------------------

using StoredFormTest = PassphraseTest;

// The XML is compared before the cipher text, so a failure shows which half has moved: if only the
// second check fails, the layout is intact and the cipher has changed.
TEST_F(StoredFormTest, GameWritesTheXmlAndTheCipherTextOfTheTool) {
    const std::string xml = Helper::Serialize(FullRecord());
    EXPECT_EQ(xml, FULL_RECORD_XML);
    EXPECT_EQ(Helper::Encrypt(xml), FULL_RECORD_VECTOR);
}

// The tool's record is only read here, never written again, so its XML need not have the layout
// that Serialize gives.
TEST_F(StoredFormTest, RecordsMadeByTheToolRead) {
    EXPECT_EQ(Helper::Decrypt(FULL_RECORD_VECTOR), FULL_RECORD_XML);
    EXPECT_EQ(Helper::Deserialize<SaveState>(Helper::Decrypt(FULL_RECORD_VECTOR)), FullRecord());
    EXPECT_EQ(Helper::Deserialize<SaveState>(Helper::Decrypt(TOOL_RECORD_VECTOR)), ToolRecord());
}

struct CipherVector {
    const char* name;
    std::string_view plain;
    std::string_view base64;
};

// PassphraseTest already brings in googletest's Test class, so the parameter comes from
// WithParamInterface. TestWithParam would add a second Test base and make the fixture ambiguous.
class SaveCipherVectorTest : public PassphraseTest, public ::testing::WithParamInterface<CipherVector> {};

// Equality can be asked of the cipher text because the commands below use ECB mode without a salt:
// one text under one key has a single result.
TEST_P(SaveCipherVectorTest, MatchesTheToolBothWays) {
    EXPECT_EQ(Helper::Encrypt(GetParam().plain), GetParam().base64);
    EXPECT_EQ(Helper::Decrypt(GetParam().base64), GetParam().plain);
}

// The cipher works on blocks of 8 bytes and always adds padding. An empty text becomes one block,
// 12 base64 characters; the 8 bytes of the second row become 16, which is 24 characters.
INSTANTIATE_TEST_SUITE_P(
    Padding, SaveCipherVectorTest,
    ::testing::Values(
        // printf '%s' '' | openssl enc -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt | base64 -w0
        CipherVector{"EmptyTextIsOnePaddingBlock", "", "qeh7d7NdAlU="},
        // printf '%s' '<a>1</a>' | openssl enc -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt | base64 -w0
        CipherVector{"WholeBlockGainsAPaddingBlock", "<a>1</a>", "TL36nkdNKKro9Ur1f40HMZ=="}),
    CaseName);

// --- reading the XML ---------------------------------------------------------------------------

struct ReadCase {
    // The row goes to CaseName, which has to give googletest a name that is unique in the table
    // and made of letters, digits and underscores.
    const char* name;
    std::string_view xml;
    // Applied to a fresh record, gives the record the text must read as.
    std::function<void(SaveState&)> expect;
};

class XmlReadingTest : public ::testing::TestWithParam<ReadCase> {};

// A row states only what differs from a fresh record, yet the whole record is compared, so a field
// that the text should not have touched fails the test as well.
TEST_P(XmlReadingTest, ReadsAsExpected) {
    SaveState expected;
    GetParam().expect(expected);
    EXPECT_EQ(Helper::Deserialize<SaveState>(GetParam().xml), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, XmlReadingTest,
    ::testing::Values(
        ReadCase{"EmptyRootIsAFreshRecord", "<SaveState/>", [](SaveState&) {}},
        ReadCase{"MissingElementsKeepFreshValues",
                 "<SaveState><bestKill>3</bestKill><twitterFollowed>true</twitterFollowed></SaveState>",
                 [](SaveState& s) {
                     s.bestKill = 3;
                     s.twitterFollowed = true;
                 }},
        ReadCase{"UnknownElementsAreSkippedAtEveryLevel",
                 "<SaveState><comboStreak>9</comboStreak><extra><bestKill>99</bestKill></extra>"
                 "<skinsStatus><Banner/><SkinStatus><name>cook</name><tint>red</tint><isLocked>false</isLocked>"
                 "</SkinStatus></skinsStatus><bestKill>4</bestKill></SaveState>",
                 [](SaveState& s) {
                     s.bestKill = 4;
                     // The banner adds no entry and the tint is dropped without spoiling its
                     // neighbours, which leaves a single entry with both its fields read.
                     s.skinsStatus = {{"cook", false}};
                 }},
        ReadCase{"EntriesKeepDocumentOrderAndRepeats",
                 "<SaveState><skinsStatus><SkinStatus><name>viking</name></SkinStatus>"
                 "<SkinStatus><name>cook</name><isLocked>false</isLocked></SkinStatus>"
                 "<SkinStatus><name>viking</name><isLocked>false</isLocked></SkinStatus></skinsStatus></SaveState>",
                 [](SaveState& s) { s.skinsStatus = {{"viking", true}, {"cook", false}, {"viking", false}}; }},
        ReadCase{"EmptyElementsAreEmptyTexts",
                 "<SaveState><skinsStatus><SkinStatus><name></name></SkinStatus></skinsStatus>"
                 "<equippedSkinName/></SaveState>",
                 [](SaveState& s) {
                     // The entry has no isLocked element, so it stays locked, as a fresh entry is.
                     s.skinsStatus = {{"", true}};
                     // Both spellings of an empty element give an empty text. That is a different
                     // value from the nullopt left by an element that is not there.
                     s.equippedSkinName = "";
                 }},
        ReadCase{"MissingNameStaysAbsent",
                 "<SaveState><skinsStatus><SkinStatus><isLocked>false</isLocked></SkinStatus></skinsStatus></SaveState>",
                 [](SaveState& s) { s.skinsStatus = {{std::nullopt, false}}; }},
        ReadCase{"TextsAreUnescapedAndKeptWhole",
                 "<SaveState><skinsStatus><SkinStatus><name>   </name></SkinStatus></skinsStatus>"
                 "<equippedSkinName>  a &amp; b<![CDATA[ <c> ]]></equippedSkinName></SaveState>",
                 [](SaveState& s) {
                     // A name made only of blanks must survive, although XML parsers commonly drop
                     // such text unless told to keep it.
                     s.skinsStatus = {{"   ", true}};
                     // Two pieces are joined: the escaped text gives two spaces and "a & b", then
                     // the CDATA section adds " <c> " with its brackets and outer spaces
                     // untouched.
                     s.equippedSkinName = "  a & b <c> ";
                 }},
        ReadCase{"NumbersAndTruthsInEveryXmlForm",
                 "<SaveState><bestKill> +12 </bestKill><bestScore>-2147483648</bestScore>"
                 "<isFirstPlay>0</isFirstPlay><facebookLiked>\n 1 \n</facebookLiked></SaveState>",
                 [](SaveState& s) {
                     s.bestKill = 12;
                     // The lowest 32-bit value is written as a subtraction because 2147483648 does
                     // not fit a 32-bit int, and the minus sign is applied only after the literal
                     // has its type.
                     s.bestScore = -2147483647 - 1;
                     s.isFirstPlay = false;
                     s.facebookLiked = true;
                 }},
        ReadCase{"ALaterRepeatWins", "<SaveState><bestKill>1</bestKill><bestKill>2</bestKill></SaveState>",
                 [](SaveState& s) { s.bestKill = 2; }},
        ReadCase{"TheDeclaredEncodingIsIgnored",
                 "<?xml version=\"1.0\" encoding=\"utf-16\"?><SaveState><equippedSkinName>Çowboy</equippedSkinName></SaveState>",
                 [](SaveState& s) { s.equippedSkinName = "Çowboy"; }}),
    CaseName);

struct UnreadableXml {
    const char* name;
    std::string_view xml;
    const char* reason;  // part of the error message
};

class UnreadableXmlTest : public ::testing::TestWithParam<UnreadableXml> {};

// An exception of another type is not caught here and fails the test, so parser errors must reach
// the caller as SaveRecordError.
TEST_P(UnreadableXmlTest, IsRefusedWithItsReason) {
    try {
        Helper::Deserialize<SaveState>(GetParam().xml);
        FAIL() << "read without an error";
    } catch (const SaveRecordError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr(GetParam().reason));
    }
}

// The first three texts are not well-formed; the fourth is, but has the wrong root. The rest hold
// bad values: 2147483648 is one past the largest 32-bit int, 1.5 must not be cut to 1, and an
// empty number is refused although an empty text is allowed.
INSTANTIATE_TEST_SUITE_P(
    Faults, UnreadableXmlTest,
    ::testing::Values(
        UnreadableXml{"Empty", "", "not XML"},
        UnreadableXml{"PlainText", "hello, not xml", "not XML"},
        UnreadableXml{"UnclosedRoot", "<SaveState><bestKill>1</bestKill>", "not XML"},
        UnreadableXml{"AnotherRoot", "<?xml version=\"1.0\"?><PlayerSettings><bestKill>3</bestKill></PlayerSettings>",
                      "root element is <PlayerSettings>"},
        UnreadableXml{"WordForANumber", "<SaveState><bestKill>lots</bestKill></SaveState>", "<bestKill> holds \"lots\""},
        UnreadableXml{"NumberPast32Bits", "<SaveState><bestScore>2147483648</bestScore></SaveState>", "<bestScore>"},
        UnreadableXml{"Fraction", "<SaveState><bestKill>1.5</bestKill></SaveState>", "<bestKill>"},
        UnreadableXml{"EmptyNumber", "<SaveState><rewardedCount/></SaveState>", "<rewardedCount>"},
        UnreadableXml{"TwoSigns", "<SaveState><bestKill>+-1</bestKill></SaveState>", "<bestKill>"},
        UnreadableXml{"WordForATruth", "<SaveState><isFirstPlay>yes</isFirstPlay></SaveState>", "<isFirstPlay>"},
        UnreadableXml{"BadTruthInAnEntry",
                      "<SaveState><skinsStatus><SkinStatus><isLocked>maybe</isLocked></SkinStatus></skinsStatus></SaveState>",
                      "<isLocked>"}),
    CaseName);

// --- writing the XML ---------------------------------------------------------------------------

SaveState SpacedNames() {
    SaveState s;
    // Blanks alone, blanks at the edges and a line break inside: each name would come back changed
    // if the writer or the reader trimmed or folded white space.
    s.skinsStatus = {{"   ", false}, {" cook ", true}, {"a\nb", true}};
    s.equippedSkinName = "";
    return s;
}

struct Record {
    const char* name;
    // A plain function pointer, so the record is built when the test runs. A lambda fits as well,
    // provided it captures nothing, as the "Fresh" row shows.
    SaveState (*make)();
};

class RoundTripTest : public ::testing::TestWithParam<Record> {};

TEST_P(RoundTripTest, ReadsBackFieldForField) {
    const SaveState record = GetParam().make();
    EXPECT_EQ(Helper::Deserialize<SaveState>(Helper::Serialize(record)), record);
}

INSTANTIATE_TEST_SUITE_P(Records, RoundTripTest,
                         ::testing::Values(Record{"Full", FullRecord}, Record{"Tool", ToolRecord},
                                           Record{"SpacedNames", SpacedNames}, Record{"Fresh", [] { return SaveState(); }}),
                         CaseName);

// This difference is what lets a reader tell nullopt from "". A list has no absent state, so an
// empty one still writes its element.
TEST(XmlWritingTest, AbsentTextHasNoElementAndEmptyTextAnEmptyOne) {
    SaveState record;
    const std::string fresh = Helper::Serialize(record);
    EXPECT_THAT(fresh, Not(HasSubstr("equippedSkinName")));
    EXPECT_THAT(fresh, HasSubstr("<skinsStatus />"));
    record.equippedSkinName = "";
    EXPECT_THAT(Helper::Serialize(record), HasSubstr("<equippedSkinName />"));
}

// --- the passphrase setting --------------------------------------------------------------------

constexpr const char* OTHER_PASSPHRASE = "Other!Passphrase7";
// printf '%s' '<a>1</a>' | openssl enc -des-ede-ecb -K $(printf '%s' 'Other!Passphrase7' | md5sum | cut -c1-32) -nosalt | base64 -w0
constexpr const char* OTHER_PASSPHRASE_VECTOR = "WDyzfhU0o4WNGQNrFK77tO==";
// The same under TEST_PASSPHRASE, which the fixture loads first.
constexpr const char* TEST_PASSPHRASE_VECTOR = "TL36nkdNKKro9Ur1f40HMZ==";
// Exactly one cipher block. Its two known results above reveal which passphrase is in force,
// without asking Helper for the value.
constexpr std::string_view PROBE = "<a>1</a>";

struct Setting {
    const char* name;
    std::optional<std::string> variable;  // nullopt: unset
    std::optional<std::string> file;      // the settings file's text; nullopt: no file
    const char* result;  // the vector the probe encrypts to, or a part of the error message
};

// An assets folder of the test's own.
class PassphraseSettingTest : public PassphraseTest, public ::testing::WithParamInterface<Setting> {
protected:
    // The order matters: the file and the variable must both be in place before LoadPassphrase
    // looks at them. Its exceptions pass through to the calling test.
    void LoadSetting() {
        if (GetParam().file) {
            std::filesystem::create_directories(assets.File("config"));
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the file is read below.
            std::ofstream(assets.File(Helper::SETTINGS_FILE)) << *GetParam().file;
        }
        // It needs a name: an unnamed object would be destroyed at once and put the old
        // environment back before the load.
        const engine::test::ScopedEnv variable(Helper::PASSPHRASE_VARIABLE, GetParam().variable);
        Helper::LoadPassphrase(assets.Path());
    }

    engine::test::TempDir assets;
};

// The passphrase is pasted in without escaping, so a caller must pass it as JSON wants it. The row
// with "\\t" puts a backslash and a t in the file, which JSON reads as one tab.
std::string SettingsWith(const std::string& passphrase) { return "{\"savePassphrase\": \"" + passphrase + "\"}"; }

using PassphraseSourceTest = PassphraseSettingTest;

// If the load throws, the test stops there, since the probe would only be measuring the fixture's
// passphrase.
TEST_P(PassphraseSourceTest, IsUsedForTheRecord) {
    ASSERT_NO_THROW(LoadSetting());
    EXPECT_EQ(Helper::Encrypt(PROBE), GetParam().result);
}

// In the first row the file holds the fixture's passphrase, in the others the variable gives none.
// A wrong choice or a load without effect would therefore yield the other vector.
INSTANTIATE_TEST_SUITE_P(
    Sources, PassphraseSourceTest,
    ::testing::Values(Setting{"VariableWinsOverTheFile", OTHER_PASSPHRASE, SettingsWith(TEST_PASSPHRASE),
                              OTHER_PASSPHRASE_VECTOR},
                      Setting{"FileWhenTheVariableIsUnset", std::nullopt, SettingsWith(OTHER_PASSPHRASE),
                              OTHER_PASSPHRASE_VECTOR},
                      Setting{"FileWhenTheVariableIsEmpty", "", SettingsWith(OTHER_PASSPHRASE),
                              OTHER_PASSPHRASE_VECTOR}),
    CaseName);

using BadPassphraseTest = PassphraseSettingTest;

TEST_P(BadPassphraseTest, StopsWithAClearErrorAndKeepsThePassphraseItHad) {
    try {
        LoadSetting();
        FAIL() << "the setting was accepted";
    } catch (const SavePassphraseError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr(GetParam().result));
        EXPECT_THAT(failure.what(), Not(HasSubstr("Other!Pass")));  // never the value itself
    }
    // A setting must pass all its checks before it replaces anything, so that a failed load leaves
    // the former passphrase and its cipher working.
    EXPECT_EQ(Helper::Encrypt(PROBE), TEST_PASSPHRASE_VECTOR);
}

constexpr const char* MALFORMED = "must be 17 printable ASCII characters";

// Length is counted in bytes after JSON decoding. The rows with a space, an accent or a tab all
// come to 17 bytes, the accented letter counting as two, so only the kind of character can be what
// refuses them. In the last row the file is good, which shows that a bad variable is an error and
// not a reason to look further.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadPassphraseTest,
    ::testing::Values(
        Setting{"NoVariableAndNoFile", std::nullopt, std::nullopt, "cannot be read"},
        Setting{"FileIsNotJson", std::nullopt, "{\"savePassphrase\": ", "is not valid JSON"},
        Setting{"KeyIsMissing", std::nullopt, "{\"passphrase\": \"Other!Passphrase7\"}", "\"savePassphrase\" is missing"},
        Setting{"FileIsAList", std::nullopt, "[\"Other!Passphrase7\"]", "\"savePassphrase\" is missing"},
        Setting{"ValueIsANumber", std::nullopt, "{\"savePassphrase\": 12345678901234567}", "is not a text"},
        Setting{"SixteenCharacters", std::nullopt, SettingsWith("Other!Passphrase"), MALFORMED},
        Setting{"EighteenCharacters", std::nullopt, SettingsWith("Other!Passphrase78"), MALFORMED},
        Setting{"ASpace", std::nullopt, SettingsWith("Other Passphrase7"), MALFORMED},
        Setting{"SeventeenBytesNotAscii", std::nullopt, SettingsWith("Other!Passphrasé"), MALFORMED},
        Setting{"AControlCharacter", std::nullopt, SettingsWith("Other!Passphrase\\t"), MALFORMED},
        Setting{"MalformedVariableDoesNotFallBackToTheFile", "Other!Passphrase", SettingsWith(OTHER_PASSPHRASE),
                "$THUMPYARD_SAVE_PASSPHRASE must be 17"}),
    CaseName);

// --- the save cipher, set up once for the run -----------------------------------------------

using KeptCipherTest = PassphraseTest;

// A record that the game wrote before the cipher was kept for the run still reads, and the
// same record is written again byte for byte.
TEST_F(KeptCipherTest, ARecordTheGameWroteEarlierReadsAndIsWrittenTheSame) {
    EXPECT_EQ(Helper::Decrypt(GAME_WRITTEN_RECORD), GAME_WRITTEN_RECORD_XML);
    const SaveState record = Helper::Deserialize<SaveState>(GAME_WRITTEN_RECORD_XML);
    // Guards against an empty pass: the record must carry skin entries for the rewrite below to
    // cover them.
    EXPECT_FALSE(record.skinsStatus.empty());
    // Goes through the parsed fields, not the XML constant, so a field lost in reading or a
    // changed layout shows up too.
    EXPECT_EQ(Helper::Encrypt(Helper::Serialize(record)), GAME_WRITTEN_RECORD);
}

// Each record starts afresh from the kept set-up, also after one the cipher refused.
TEST_F(KeptCipherTest, EveryRecordStartsAfreshFromTheSetUp) {
    // Repeating the sequence lets whatever the last call of one round leaves behind meet the first
    // call of the next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Helper::Encrypt(GAME_WRITTEN_RECORD_XML), GAME_WRITTEN_RECORD);
        // The refusal stands between two good uses, so a decryption given up halfway must not
        // leave bytes or state for the next call.
        EXPECT_THROW(Helper::Decrypt(OTHER_PASSPHRASE_VECTOR), SaveRecordError) << "written under another passphrase";
        EXPECT_EQ(Helper::Decrypt(GAME_WRITTEN_RECORD), GAME_WRITTEN_RECORD_XML);
        EXPECT_EQ(Helper::Encrypt(PROBE), TEST_PASSPHRASE_VECTOR);
    }
}

// The cipher kept for one passphrase goes with it: a passphrase loaded later encrypts and
// decrypts under its own key.
TEST_F(KeptCipherTest, ANewPassphraseReplacesTheKeptCipher) {
    // Uses the cipher under the first passphrase, so that there is an old set-up to replace.
    ASSERT_EQ(Helper::Encrypt(PROBE), TEST_PASSPHRASE_VECTOR);
    {
        // The variable is restored when this block ends, yet the checks below still expect the new
        // passphrase: Helper has to hold what it loaded and not look it up for each call.
        const engine::test::ScopedEnv other(Helper::PASSPHRASE_VARIABLE, OTHER_PASSPHRASE);
        Helper::LoadPassphrase(engine::AssetPaths::Root());
    }
    EXPECT_EQ(Helper::Encrypt(PROBE), OTHER_PASSPHRASE_VECTOR);
    EXPECT_EQ(Helper::Decrypt(OTHER_PASSPHRASE_VECTOR), PROBE);
    EXPECT_THROW(Helper::Decrypt(GAME_WRITTEN_RECORD), SaveRecordError);
}

TEST(ShippedSettingsTest, HoldAWellFormedPassphrase) {
    // A variable set on the developer's machine would win over the shipped file and hide a fault
    // in it.
    const engine::test::ScopedEnv variable(Helper::PASSPHRASE_VARIABLE, std::nullopt);
    // Climbs from this source file to the assets folder two levels up. If the build passes a
    // relative path for __FILE__, it holds only from a matching working directory.
    const std::filesystem::path sourceAssets = std::filesystem::path(__FILE__).parent_path() / "../../assets";
    EXPECT_NO_THROW(Helper::LoadPassphrase(sourceAssets.string()));
}

}  // namespace
}  // namespace thumpyard::test
