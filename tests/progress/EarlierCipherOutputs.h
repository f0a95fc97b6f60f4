/*
 * Pins ciphers to known answers: one whole save record, held both as base64 cipher text and as the
 * XML inside it, and six short texts sealed with AES under keys of three lengths. The record's two
 * constants belong together, because tests decrypt one into the other and encrypt it back,
 * comparing byte by byte. They serve as fixed evidence, so filling them in again from the output
 * of the current code would leave the comparison proving nothing. All of it is constexpr data with
 * no set-up and no order of use.
 */
#pragma once
// Outputs of the ciphers as the game wrote them before either was set up once for the length of
// the run: stored records and sealed texts in the field must keep reading, and the ciphers must
// go on writing the very same bytes.

#include <string_view>

namespace thumpyard::test {

// A record the game wrote itself, under the save passphrase TEST_PASSPHRASE, in a data folder
// of its own:
//   THUMPYARD_SAVE_PASSPHRASE='Thump!Yard#Test17' thumpyard --headless --seed 5 --seconds 40
//       --autostart --autopilot --data-dir D
// then the "save" row of D/prefs.sqlite, and its text as --dump-save printed it (without the
// line break the dump puts after it).
inline constexpr std::string_view GAME_WRITTEN_RECORD =
    "YbIqruqSTPbwbBWdMmQp+pVmmAklb5Sx820LPqkwnhgQ7qzXioW0UM4eOA2fSgOk+hNNycUnYpMH20bDydmYem/08Xdik88Q2mIZ"
    "EMggoHibSECSjoHWOxm7VFBN/K7z97k82ON2jEFXyliI2t2FbQVsRNU7JTOUZ8dVH7+833zqnbqit/UqoFBpD2uClN73LLGCYZHx"
    "D2vOQ9beBanGP9gXDS+xTl0oVasC6uP3miCFGd15+keqRAQSXSTFhaYGu8vHXubbk8eBDBci/xgJvSIOj2H7nOxwXdWv9BcjrcsT"
    "fYKvYTQSGV42MKM+VruYjRgHNnwro3I4A+rvC5p0/4Aa9ITGKPaJOAPq7wuadP8oIPH5WXDf/WinSlWinuAx4CPRYdtq47ivyMYG"
    "vRfO/e9r088nfUFueriGzkI5b+yXOAdF98G5K1fteKRzH1vwfCyJpxJYDFjPYDft7jp+aIDY+I98W2HGQzDP7uHbg3ZX7Xikcx9b"
    "8AHmbFAcLMuVMbEHo+XG4r0B5mxQHCzLlQqM5RE94alQiqKYMowqCpXwoX3KluBG2nKFphyIWSjIrxUdKGK/LJWiae76gvLj7tP6"
    "RWlyN9uh8da0Gqq5WwQxPxEIzWid+uSQFn3i5IbZqVQyo4NSiKyTujhxoR5zLUUh262qXdlOMAx0c5rwwftSQMjUR64UPY9Pk7eT"
    "01GO0GSAhI1PFNXQBhHJi2qDxRWnDdV423C7PLUMptjJNMwLkbwaAoT+YD7SHLwkHKcBC4cBE7iK4hFD0KDDaRsB6My0D5L8txrM"
    "TkFn8Q5ZB9wxDDKCYnqtQypFGq68tSTWsg5VjIcnH3rhRd86mU7cBRqshm1edICP2wjXpU084OSy8x0XcMcIzZRv+Att1MbOQKjs"
    "D98N5Y5/RhE7car4yGNwzcCgRcZNWd11xOD4FLHFxpiy7HrYzp3GgIJ50SgLHoUH0QNN+K2MRc3jgG+lz9Bfk61QASo5VA7nk+g9"
    "oagKbMlpFvlzfn9GETtxqvjIJbTwFHJWtu/Kzu+wQm5/brDQ+mIKdVGcn1x75noKVofWhoeaX/i7N6VmwDrwnsHowZ6z3ZTx7wvx"
    "8BLBrsxOGwHO6TsUTN5GTS0AjCpPTnjkU9MGnJmrV4X0kq1RLN+c8sUe1koRNykKNPMAwKxp4mQvlwNc1emzLSTFsTt2a+lYUnQB"
    "nk/3HQpbLP6pq4WCEkuV/iz4jlj9wfGrVLf2FOEZ8ye9QVPpIdl/Kvh7qijv92Z2M/IDY4wyF/EWfTB2TLslqpjnLqVFC7ztcSBA"
    "w612mG0twuEjoXNoua3JrGFYUnQBnk/3HQpbLP6pq4WCEkuV/iz4jlj9wfGrVLf2FOEZ8ye9QVPpIdl/Kvh7qijv92Z2M/IDY4wy"
    "F/EWfTB2TLslqpjnLqVFC7ztcSBAw+SE8PPodkI5VAnDbC8alO2lZsA68J7B6MGes92U8e8L8fASwa7MThsBzuk7FEzeRk0tAIwq"
    "T0545FPTBpyZq1eF9JKtUSzfnPLFHtZKETcpCjTzAMCsaeJkL5cDXNXps1SzWaB+zvEFkqMh4DACbV1wr+IN5plDlidbSufn+G5w"
    "5i4sgO/l8vTrdimS8K76YC8Vi369dvXeuWiDxEIPDGKUb/gLbdTGzkCo7A/fDeWOf0YRO3Gq+MhjcM3AoEXGTQecKg9VfBFE4bEc"
    "y6RmTqkpCCZU4NX7OncvIuRESh6q/TvIXdh0b43CJTwZ0yg81mx0HODxEu0LF47JQWDsUFffgD7DiDMBwe/3ZnYz8gNjcK/iDeaZ"
    "Q5Zcl6XhIZmmRlXmDMLMYcCbyZ1gz2Xsdxl7G26v6MPtn/BMHutrSpbMjwTP64vsFBNqxJgPnTSVSkOHCIZP7dWgCjTzAMCsaeKf"
    "cQiWhM/RwReOyUFg7FBXbkjUeY22FhQ1A1SfYPVfRkTmvbmj8csApWbAOvCewejBnrPdlPHvC/HwEsGuzE4bAc7pOxRM3kZNLQCM"
    "Kk9OeORT0wacmatXhfSSrVEs35zyxR7WShE3KQo08wDArGniZC+XA1zV6bPa0f3xy/I+54hknACMxojCSiSOk2GNK8ge3RjOIBs1"
    "dnZquILYHdxq+jSFHFCOIh97wBF9O0UwI88t2NgxcaRZys7vsEJuf26xsC51Y74LDYX0kq1RLN+c200Hy+oPC7V7aMSAI5Xo8+Rd"
    "mWYTPTuIpWbAOvCewejBnrPdlPHvC/HwEsGuzE4bAc7pOxRM3kZNLQCMKk9OeORT0wacmatXhfSSrVEs35zyxR7WShE3KQo08wDA"
    "rGniZC+XA1zV6bOZMFW22acpCoedfMO548ki4bEcy6RmTqkpCCZU4NX7OncvIuRESh6q/TvIXdh0b43CJTwZ0yg81mx0HODxEu0L"
    "F47JQWDsUFeVDBqb4GqGYLETjWuInN3xlcH/ACGxhBEzTRBiqUzHcQZYXUi0dATcUiReuxyoNqyNjk2gvQK7pzpg3XlXInlhKr3Q"
    "NIaGVCzeXGq+RbNfz4CjxizTTyLna5Ux2wIx+OJSJF67HKg2rI0UL9xn37MIkoENLmhaHp18K/c+b4uvQu/liV8LBHtdbHRbOxDw"
    "ouP85W/olFRUwDxnG/tfJsP2/eTaU6/PbwzP7BrFUXBZghS2T8Q2bexd0MMPZxxVg7wsnVlzyfFq2sLTLjQRFJ/zsumHR2Qal9nd"
    "F8ecowOT1y3h0q0Yl8GJOIt0bCzCJdE9CPxJyEKnGwMomKgG9tRwvUqYOSkz8ORZsW8DShQ1SG6Z0Tp/PPVfBkmv1wjkOZNRRFb5"
    "QtK7tw==";

// The plain half of the pair above. It is compared exactly and also encrypted, so indentation,
// line breaks and the order of elements are all part of the value, and letting an editor reformat
// it breaks the match with the base64. The XML starts right after the opening parenthesis, with no
// line break before it, while the line break after the closing root tag lies inside the literal
// and belongs to the record. A raw string needs no escapes for the many quotes in the first two
// lines.
inline constexpr std::string_view GAME_WRITTEN_RECORD_XML = R"xml(<?xml version="1.0" encoding="utf-8"?>
<SaveState xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <bestKill>2</bestKill>
  <bestScore>366</bestScore>
  <bestSurviveTime>30</bestSurviveTime>
  <bestMaxCombo>0</bestMaxCombo>
  <lastKill>2</lastKill>
  <lastScore>366</lastScore>
  <lastSurviveTime>30</lastSurviveTime>
  <lastMaxCombo>0</lastMaxCombo>
  <totalKillCount>2</totalKillCount>
  <isFirstPlay>false</isFirstPlay>
  <facebookLiked>false</facebookLiked>
  <twitterFollowed>false</twitterFollowed>
  <youtubeSubscribed>false</youtubeSubscribed>
  <instagramFollowed>false</instagramFollowed>
  <skinsStatus>
    <SkinStatus>
      <name>laundryMan</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>illusionist</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>cook</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>metalHead</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>viking</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>pirate</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>cowboy</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>thumbsUp</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>blueBird</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>streamer</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>shutterbug</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>defaultSkin</name>
      <isLocked>true</isLocked>
    </SkinStatus>
  </skinsStatus>
  <equippedSkinName>defaultSkin</equippedSkinName>
  <defaultSkinColorId>0</defaultSkinColorId>
  <rewardedCount>1</rewardedCount>
  <interstitialCount>0</interstitialCount>
  <unlockedSkinCount>0</unlockedSkinCount>
  <socialButtonNextId>0</socialButtonNextId>
</SaveState>
)xml";

// KettlebirdSecurity::EncryptStringAES(text, key) as it answered then.
struct SealedText {
    // Labels the row by text and key size; the six labels differ, so a failing row can be told
    // from the others.
    const char* name;
    // Plain text as raw bytes. What counts for the cipher is the number of bytes, not of
    // characters: the letter written as \xc3\xab is one character in UTF-8 but takes two bytes of
    // the block.
    std::string_view text;
    // The key's own bytes, whose count matches the AES size in the row's name: 16 bytes for 128
    // bits, 24 for 192 and 32 for 256. Adding or dropping a character would leave a length that
    // AES does not have.
    std::string_view key;
    // Standard base64 of the sealed bytes, on one line. It can be compared for equality only
    // because the same text and key give the same bytes each time, so a random element in the
    // sealing would break these rows.
    std::string_view base64;
};

// Two texts, each under the three key sizes, cover both padding cases of a 16-byte block. The
// settings text has 37 bytes and is filled up to 48, which is 64 base64 characters. The other text
// is exactly 16 bytes and still grows to 32, or 44 characters, because a full block gains a whole
// block of padding. These lengths leave no room for an initialisation vector in the output. In the
// settings text the \xab must be followed by something other than a hex digit, as the escape would
// otherwise swallow it; here the backslash of the quote ends it.
inline constexpr SealedText EARLIER_SEALED_TEXTS[] = {
    {"SettingsAes128", "{\"intervals\":[2,10,20],\"name\":\"Zo\xc3\xab\"}", "ThumpyardKey0123", "tW0RisoQb8GCvFgoiYBr3HMny1hDAgpqGTVi8pX2i3T3ZKATh9hwODJkFpq6mJYy"},
    {"SettingsAes256", "{\"intervals\":[2,10,20],\"name\":\"Zo\xc3\xab\"}", "ThumpyardKey0123ThumpyardKey0123", "N9p2OVV+0aiFQo1/eMuu2KdCj1sIzsNhuuGlmtR5VZXWbtV56Y1jorag5JqDRA4W"},
    {"SettingsAes192", "{\"intervals\":[2,10,20],\"name\":\"Zo\xc3\xab\"}", "ThumpyardKey0123ThumpyKB", "6sBcweE4CPCye6222mM2lLlgXftFeNwW9ceK4CCPsvgY2ozckiZqCv8PFVsxFEEb"},
    {"WholeBlockAes128", "0123456789abcdef", "ThumpyardKey0123", "vI8LbBBb+zGhPfYSQTJsoNAI1ywJoJu/NPxRp7rF+OU="},
    {"WholeBlockAes256", "0123456789abcdef", "ThumpyardKey0123ThumpyardKey0123", "7iZsnB3nHkziPX+/tOPpRmJ+V84ZivcGIePo5P44rdg="},
    {"WholeBlockAes192", "0123456789abcdef", "ThumpyardKey0123ThumpyKB", "XA2Rez0/+2twjN0dj965Dt3s2ByTGrz4hA0zA3sTyfs="},
};

}  // namespace thumpyard::test
