#include "player/NavigationPolicy.h"

#include <gtest/gtest.h>

#include <string>

#include "StationConfig.h"

namespace zavi {
namespace {

TEST(NavigationPolicyTest, ReadsTheHostAsABrowserWould) {
    EXPECT_EQ(HostOf("http://Radio.Example.NP:8000/live"), "radio.example.np");
    EXPECT_EQ(HostOf("https://example.np"), "example.np");
    EXPECT_EQ(HostOf("http://example.np./a"), "example.np");
    EXPECT_EQ(HostOf("http://[::1]:8765/"), "::1");
    EXPECT_EQ(HostOf("http://example.np?x=http://other/"), "example.np");
    // What comes before the last '@' is a user name, not where the request goes.
    EXPECT_EQ(HostOf("http://127.0.0.1:8765@elsewhere.example/"), "elsewhere.example");
    EXPECT_EQ(HostOf("http://elsewhere.example\\@127.0.0.1:8765/"), "elsewhere.example");
    EXPECT_EQ(HostOf("mailto:studio@example.np"), "");
    EXPECT_EQ(HostOf("about:blank"), "");
    EXPECT_EQ(HostOf("/relative/path"), "");
    EXPECT_EQ(SchemeOf("HTTPS://x"), "https");
    EXPECT_EQ(SchemeOf("1http://x"), "");
}

TEST(NavigationPolicyTest, KeepsThePlayerWithinTheStationsHost) {
    const NavigationPolicy policy("127.0.0.1:8765");
    EXPECT_EQ(policy.TopPage("http://127.0.0.1:8765/listenlive/other.html"),
              NavigationVerdict::Stay);
    EXPECT_EQ(policy.TopPage("https://127.0.0.1/secure"), NavigationVerdict::Stay);
    EXPECT_EQ(policy.TopPage("http://127.0.0.2:8765/"), NavigationVerdict::OpenInBrowser);
    EXPECT_EQ(policy.TopPage("http://127.0.0.1:8765@127.0.0.2/"), NavigationVerdict::OpenInBrowser);
    EXPECT_EQ(policy.NewWindow("https://www.example.com/"), NavigationVerdict::OpenInBrowser);
    EXPECT_EQ(policy.NewWindow("http://127.0.0.1:8765/popup.html"), NavigationVerdict::Stay);
}

TEST(NavigationPolicyTest, AWwwHostAndItsBareDomainAreOneStationButNeighboursAreNot) {
    const NavigationPolicy policy("www.radio.example.np", "radio.example.np");
    EXPECT_EQ(policy.TopPage("https://radio.example.np/"), NavigationVerdict::Stay);
    EXPECT_EQ(policy.TopPage("https://live.www.radio.example.np/"), NavigationVerdict::Stay);
    EXPECT_EQ(policy.TopPage("https://other.example.np/"), NavigationVerdict::OpenInBrowser);
    EXPECT_EQ(policy.TopPage("https://notradio.example.np/"), NavigationVerdict::OpenInBrowser);
    EXPECT_EQ(policy.TopPage("https://evilwww.radio.example.np.attacker.example/"),
              NavigationVerdict::OpenInBrowser);
}

// A parent of the station's host is the station's only while it is the registrable
// domain or below it: never a public suffix (com.np, co.uk, np), never a bare label; an
// IP address is only itself.
TEST(NavigationPolicyTest, ParentsStopAtTheRegistrableDomainAndAnAddressIsOnlyItself) {
    const struct {
        const char* station;
        const char* site;
        const char* url;
        NavigationVerdict verdict;
    } cases[] = {
        {"radio.velostan.com.np", "velostan.com.np", "http://velostan.com.np/",
         NavigationVerdict::Stay},
        {"radio.velostan.com.np", "velostan.com.np", "http://com.np/",
         NavigationVerdict::OpenInBrowser},
        {"radio.velostan.com.np", "velostan.com.np", "http://np/",
         NavigationVerdict::OpenInBrowser},
        {"radio.velostan.com.np", "velostan.com.np", "http://other.com.np/",
         NavigationVerdict::OpenInBrowser},
        {"live.radio.example.co.uk", "example.co.uk", "https://example.co.uk/",
         NavigationVerdict::Stay},
        {"live.radio.example.co.uk", "example.co.uk", "https://radio.example.co.uk/",
         NavigationVerdict::Stay},
        {"live.radio.example.co.uk", "example.co.uk", "https://co.uk/",
         NavigationVerdict::OpenInBrowser},
        {"live.radio.example.co.uk", "example.co.uk", "https://uk/",
         NavigationVerdict::OpenInBrowser},
        // A site that is not the host's own is ignored: no parent at all.
        {"radio.example.np", "elsewhere.np", "http://example.np/",
         NavigationVerdict::OpenInBrowser},
        {"127.0.0.1:8765", "127.0.0.1", "http://127.0.0.1/", NavigationVerdict::Stay},
        {"127.0.0.1:8765", "127.0.0.1", "http://1/", NavigationVerdict::OpenInBrowser},
        {"127.0.0.1:8765", "127.0.0.1", "http://0.0.1/", NavigationVerdict::OpenInBrowser},
        {"127.0.0.1:8765", "127.0.0.1", "http://x.127.0.0.1/", NavigationVerdict::OpenInBrowser},
        {"[::1]:8765", "::1", "http://[::1]/", NavigationVerdict::Stay},
        {"[::1]:8765", "::1", "http://1/", NavigationVerdict::OpenInBrowser},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NavigationPolicy(c.station, c.site).TopPage(c.url), c.verdict)
            << c.station << " " << c.url;
    }
    // Another host than the built-in station's keeps to itself.
    EXPECT_EQ(NavigationPolicy("www.radio.example.np").TopPage("http://radio.example.np/"),
              NavigationVerdict::OpenInBrowser);
}

// The built-in station's registrable domain comes with the build, from the public suffix
// list; its parent is a public suffix.
TEST(NavigationPolicyTest, TheBuiltInStationKeepsToItsRegistrableDomain) {
    const NavigationPolicy policy(kStationHost);
    const std::string site = kStationSite;
    EXPECT_EQ(policy.TopPage("http://" + site + "/"), NavigationVerdict::Stay);
    EXPECT_EQ(policy.TopPage("http://" + site.substr(site.find('.') + 1) + "/"),
              NavigationVerdict::OpenInBrowser);
}

TEST(NavigationPolicyTest, OnlyWebPagesAndMailGoOutAndNothingElseIsOpened) {
    const NavigationPolicy policy("radio.example.np");
    EXPECT_EQ(policy.TopPage("mailto:studio@radio.example.np"), NavigationVerdict::OpenInBrowser);
    for (const char* url :
         {"file:///etc/passwd", "data:text/html,<p>hi", "about:blank", "javascript:alert(1)",
          "ftp://radio.example.np/", "smb://host/share", "http:///no-host", "", "not a url"}) {
        EXPECT_EQ(policy.TopPage(url), NavigationVerdict::Refuse) << url;
    }
}

}  // namespace
}  // namespace zavi
