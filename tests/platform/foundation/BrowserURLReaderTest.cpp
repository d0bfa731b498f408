#include "platform/foundation/BrowserURLReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using platform::BrowserURLReader;

namespace {

std::string read(std::string_view text) {
    const auto result = BrowserURLReader::read(text);
    return result.url ? result.url->absoluteString() : "refused: " + result.refusal;
}

// What a browser makes of text it is given, where this reader agrees with it.
TEST(BrowserURLReaderTest, KeepsWhatABrowserOpensAsTheBrowserWritesIt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://bücher.example/", "https://xn--bcher-kva.example/"},
        {"https://FAß.example/", "https://xn--fa-hia.example/"},
        {"https://☃.example/", "https://xn--n3h.example/"},
        {"https://xn--bcher-kva.example/", "https://xn--bcher-kva.example/"},
        {"https://a+ü.example/", "https://xn--a+-yka.example/"},
        {"HTTPS://EXAMPLE.COM", "https://example.com/"},
        {"  https://example.com/a b\n", "https://example.com/a%20b"},
        {"https://exa\tmple.com/li\nne", "https://example.com/line"},
        {"https://example.com/<b>\"x\"{y}`", "https://example.com/%3Cb%3E%22x%22%7By%7D%60"},
        {"https://www.ü.example:8080/ü?ü=1#ü", "https://www.xn--tda.example:8080/%C3%BC?%C3%BC=1#%C3%BC"},
        {"https://example.com/?q=a b#frag#more", "https://example.com/?q=a%20b#frag%23more"},
        {"https://example.com/100%", "https://example.com/100%25"},
        {"https://example.com/%41%zz", "https://example.com/%41%25zz"},
        {"http:\\\\example.com\\a\\b?c\\d", "http://example.com/a/b?c%5Cd"},
        {"https:example.com", "https://example.com/"},
        {"https:///example.com/x", "https://example.com/x"},
        {"https://user:pa ss@example.com/", "https://user:pa%20ss@example.com/"},
        {"https://[::1]:8080/x", "https://[::1]:8080/x"},
        {"https://ex%61mple.com/", "https://example.com/"},
        {"file:///tmp/a b", "file:///tmp/a%20b"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"Blinkbreak://Blinkbreak", "blinkbreak://Blinkbreak"},
    };
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(read(given), kept) << given;
    }
}

// A path's "|", "^", "[" and "]", which browsers leave, are escaped: URL
// text may not hold them, and servers read both forms alike.
TEST(BrowserURLReaderTest, EscapesWhatURLTextMayNotHoldThoughBrowsersLeaveIt) {
    EXPECT_EQ(read("https://example.com/a|b^c[d]"), "https://example.com/a%7Cb%5Ec%5Bd%5D");
}

TEST(BrowserURLReaderTest, RefusesWithAReasonOnlyWhatABrowserRefuses) {
    EXPECT_EQ(read("example.com"), "refused: the text has no scheme (such as https:)");
    EXPECT_EQ(read("--help"), "refused: the text has no scheme (such as https:)");
    EXPECT_EQ(read(""), "refused: the text has no scheme (such as https:)");
    EXPECT_EQ(read("https://"), "refused: the link has no host");
    EXPECT_EQ(read("https://ex ample.com/"), "refused: the host ex ample.com is not a valid domain name");
    EXPECT_EQ(read("https://a%2Fb.example/"), "refused: the host a%2Fb.example is not a valid domain name");
    EXPECT_EQ(read("https://a<b.example/"), "refused: the host a<b.example is not a valid domain name");
    EXPECT_EQ(read("https://example.com:80a/"), "refused: the port :80a is not a number");
    EXPECT_EQ(read("https://[::1/"), "refused: the address in [] is not closed");
    // A bidirectional label that mixes directions the rules forbid.
    EXPECT_EQ(read("https://a\u05D0.example/"), "refused: the host a\u05D0.example is not a valid domain name");
}

TEST(BrowserURLReaderTest, HugeOrBinaryTextNeverCrashes) {
    EXPECT_TRUE(BrowserURLReader::read("https://example.com/" + std::string(1 << 20, 'a')).url);
    EXPECT_FALSE(BrowserURLReader::read("https://" + std::string(100000, 'a') + ".example/").url);
    std::string binary = "https://example.com/";
    for (int byte = 0; byte < 256; ++byte) {
        binary += static_cast<char>(byte);
    }
    EXPECT_TRUE(BrowserURLReader::read(binary).url);
}

TEST(BrowserURLReaderTest, HostsForPeopleDecodeOnlyTheEncodedLabels) {
    EXPECT_EQ(BrowserURLReader::hostForPeople("xn--bcher-kva.example"), "bücher.example");
    EXPECT_EQ(BrowserURLReader::hostForPeople("www.XN--BCHER-KVA.example"), "www.bücher.example");
    EXPECT_EQ(BrowserURLReader::hostForPeople("WWW.Shop.example"), "WWW.Shop.example");
    EXPECT_EQ(BrowserURLReader::hostForPeople("xn--zz.example"), "xn--zz.example") << "no valid encoding";
    EXPECT_EQ(BrowserURLReader::hostForPeople(""), "");
}

} // namespace
