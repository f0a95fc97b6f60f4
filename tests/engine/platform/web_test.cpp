// The platform's network pieces: the address rule, the URL opener, PNG pictures, and web
// requests against the development server on a loopback port, its fault modes included.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PngImage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequests.h"
#include "support/DevServerProcess.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using thumpyard::test::DevServerProcess;

TEST(WebAddress, HttpsAnywhereAndPlainHttpOnlyOnThisMachine) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://crosspromo.kettlebird.example/api", true},
        {"https://127.0.0.1:8443", true},
        {"http://127.0.0.1:8080/settings", true},
        {"http://127.8.9.10", true},
        {"http://localhost:99", true},
        {"http://[::1]:99/x", true},
        {"http://crosspromo.kettlebird.example", false},
        {"http://128.0.0.1", false},
        {"http://localhost.kettlebird.example", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebAddress::Problem(c.url).empty(), c.allowed) << c.url;
    // The filler alone has MAX_LENGTH characters, so the https prefix pushes an otherwise good
    // address over the limit.
    EXPECT_FALSE(WebAddress::Problem("https://a.example/" + std::string(WebAddress::MAX_LENGTH, 'x')).empty());
}

TEST(WebAddress, AMaskedAddressKeepsEverythingButTheSecretMember) {
    EXPECT_EQ(WebAddress::Masked("https://s.example/api/v1/ad?api_key=SECRET32&x=1", "api_key"),
              "https://s.example/api/v1/ad?api_key=****&x=1");
    // my_api_key ends in the secret's name, so a plain text search would mask the wrong value; the
    // name has to match a whole query member.
    EXPECT_EQ(WebAddress::Masked("https://s.example/?my_api_key=keep&api_key=hide", "api_key"),
              "https://s.example/?my_api_key=keep&api_key=****");
    // The limit counts the escaped text: 8 characters of "line one" and 4 of the escape make 12,
    // and the dots come on top.
    EXPECT_EQ(Shortened("line one\nline two", 12), "line one\\x0A...");
}

TEST(UrlOpener, OnlyWebAndStoreAddressesReachTheBrowser) {
    // Store addresses are turned into the web store's page, with the scheme matched in any case. A
    // space or a quote refuses the whole address instead of being escaped, so no part of such a
    // text is opened.
    const struct {
        const char* url;
        const char* opens;  // null: refused
    } cases[] = {
        {"https://kettlebird.example/game", "https://kettlebird.example/game"},
        {"http://kettlebird.example/game", "http://kettlebird.example/game"},
        {"market://details?id=com.kettlebird.molemayhem",
         "https://play.google.com/store/apps/details?id=com.kettlebird.molemayhem"},
        {"MARKET://details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"intent://scan/#Intent;scheme=zxing;end", nullptr},
        {"-a https://kettlebird.example", nullptr},
        {"https://kettlebird.example/\"; rm -rf ~", nullptr},
        {"market://details?id=a b", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> opens = UrlOpener::DesktopAddress(c.url);
        EXPECT_EQ(opens.has_value(), c.opens != nullptr) << c.url;
        // A wrong verdict has already been reported above; the guard keeps the comparison from
        // reading an empty optional or a null pointer.
        if (opens && c.opens) {
            EXPECT_EQ(*opens, c.opens);
        }
    }
}

TEST(UrlOpener, AHeadlessRunRecordsWhatItWouldOpenAndNothingRefused) {
    const test::TempDir folder;
    const std::string record = folder.File(UrlOpener::RECORD_FILE_NAME);
    UrlOpener::RecordTo(record);
    EXPECT_TRUE(UrlOpener::Open("market://details?id=a.b"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    UrlOpener::RecordTo("");
    std::ifstream in(record);
    std::vector<nlohmann::json> lines;
    // The record holds one JSON object per line. Two calls to Open leave one line, because the
    // refused address writes nothing.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 1u);
    // The record keeps both the address as the caller gave it and the one the browser would get,
    // so a mistake in the translation shows.
    EXPECT_EQ(lines[0]["url"], "market://details?id=a.b");
    EXPECT_EQ(lines[0]["opens"], "https://play.google.com/store/apps/details?id=a.b");
}

PixelImage Checkers(int w, int h) {
    PixelImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
    // Neighbouring bytes differ by 37 or 38 modulo 256: the first pixel is 0, 37, 74, 111 and the
    // second starts at 149. Swapped channels, shifted rows or an alpha that is dropped or
    // multiplied in would therefore change the result.
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>((i * 37 + i / 4) % 256);
    return image;
}

TEST(PngImage, APictureComesBackPixelForPixel) {
    // The sides are odd and unequal, so swapping width and height or padding a row would show.
    const PixelImage original = Checkers(33, 17);
    const std::string png = PngImage::Encode(original);
    std::string error;
    const std::optional<PixelImage> back = PngImage::Decode(png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 33);
    EXPECT_EQ(back->height, 17);
    EXPECT_EQ(back->rgba, original.rgba);
}

TEST(PngImage, WhatIsNoPngOrTooLargeIsRefusedBeforeItIsUnpacked) {
    std::string png = PngImage::Encode(Checkers(8, 8));
    std::string huge = png;
    // Eight signature bytes, four of chunk length and four of chunk type put the big-endian width
    // at byte 16, so the width of 8 becomes 0x7f000008.
    huge[16] = 0x7f;  // a width of about two billion in the header
    std::string damaged = png.substr(0, png.size() / 2);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"a GIF", "GIF89a........................"}, {"too large", huge},
                 {"cut in half", damaged}};
    for (const auto& c : cases) EXPECT_FALSE(PngImage::Decode(c.bytes)) << c.name;
}

// The server's picture of its first campaign.
std::string PictureUrl(const DevServerProcess& server) { return server.Url() + "/images/banner01.png"; }

// Sends one request and polls as a headless frame does, until it has ended.
WebAnswer Fetch(WebRequestParams params) {
    WebRequests web;
    // With waiting on, the single Poll below has to carry the request to its end, be it an answer
    // or a failure; the two checks after it hold Poll to that.
    web.SetWaitForCompletion(true);
    WebRequest request = web.Send(std::move(params));
    web.Poll();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(web.InFlight(), 0u);
    return request.Answer();
}

TEST(WebRequests, AnAnswerArrivesWithinTheFrameOfAHeadlessPoll) {
    const DevServerProcess server;
    // The values are method, address, body, headers, time limit in seconds and the largest answer
    // accepted, here 1048576 bytes.
    const WebAnswer answer = Fetch({WebMethod::Get, PictureUrl(server), {}, {}, 5.0, 1 << 20});
    EXPECT_TRUE(answer.answered) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(PngImage::Decode(answer.body));
    // A POST carries its body and headers: the server reads (and refuses) the key of the query.
    const WebAnswer refused = Fetch({WebMethod::Post, server.Url() + "/api/v1/ad?api_key=wrong", "{\"data\":\"x\"}",
                                     {{"Content-Type", "application/json"}}, 5.0, 4096});
    // A 401 still counts as answered: the flag tells that a reply arrived, and the status tells
    // what the server thought of the request.
    EXPECT_TRUE(refused.answered);
    EXPECT_EQ(refused.status, 401);
    EXPECT_NE(refused.body.find("INVALID_API_KEY"), std::string::npos);
}

TEST(WebRequests, ABadServerEndsTheRequestAsAFailure) {
    const struct {
        const char* fault;
        size_t cap;
        bool timedOut;
        const char* error;
    } cases[] = {
        {"slow", 1 << 20, true, "no answer within"},
        {"huge", 1 << 20, false, "an answer larger than 1048576 bytes"},
        {"reset", 1 << 20, false, ""},
        {"", 100, false, "an answer larger than 100 bytes"},  // a picture past a small cap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The slow server holds its answer for 30 seconds against a limit of 0.5, so the time
        // limit decides that row by a wide margin. Faults are start arguments, which is why each
        // row runs its own server.
        std::vector<std::string> args = {"--slow-seconds", "30"};
        if (*c.fault) args.insert(args.end(), {"--fault", c.fault});
        const DevServerProcess server(args);
        const WebAnswer answer = Fetch({WebMethod::Get, PictureUrl(server), {}, {}, 0.5, c.cap});
        EXPECT_FALSE(answer.answered);
        EXPECT_EQ(answer.timedOut, c.timedOut);
        // A failed request hands out no body, even where part of the picture had arrived before
        // the cap was passed.
        EXPECT_TRUE(answer.body.empty());
        EXPECT_NE(answer.error.find(c.error), std::string::npos) << answer.error;
        // The search above accepts a row that asks for no particular words, so that some message
        // exists is checked by itself.
        EXPECT_FALSE(answer.error.empty());
    }
}

TEST(WebRequests, ARefusedAddressFailsAtOnceAndAStoppedRequestEnds) {
    WebRequests web;
    WebRequest refused = web.Send({.url = "http://kettlebird.example/settings"});
    // A refused address is done when Send returns, without a Poll, and is not counted as in
    // flight.
    EXPECT_TRUE(refused.IsDone());
    EXPECT_EQ(refused.Answer().error, "refused address: plain http is only for this machine (use https)");
    EXPECT_EQ(web.InFlight(), 0u);

    const DevServerProcess server({"--fault", "slow", "--slow-seconds", "30"});
    {
        // Waiting is off here, so Poll returns while the server still holds its answer. The inner
        // block destroys the handle before web, which must drop the request without another Poll.
        WebRequest pending = web.Send({.url = PictureUrl(server)});
        web.Poll();
        EXPECT_FALSE(pending.IsDone());
        EXPECT_EQ(web.InFlight(), 1u);
    }
    EXPECT_EQ(web.InFlight(), 0u) << "the handle's end is the request's";
}

}  // namespace
}  // namespace engine
