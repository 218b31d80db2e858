// Links: every link is recorded; only web addresses may reach the browser.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "support/headless_world.h"

namespace {

using LinkTest = HeadlessWorld;

// Sends each address through OpenURL and reads back both the recorded link and the refusal
// message; the record is expected for refused links too.
TEST_F(LinkTest, WebLinksAreRecordedAndOtherSchemesRefused) {
    struct Case {
        std::string url;
        bool refused;
    };
    // The fifth address starts with https and is still refused for its line break, so the scheme
    // alone does not decide.
    const Case cases[] = {
        {"https://example.com/privacy", false},
        {"http://example.com/store/apps/details?id=x", false},
        {"file:///etc/passwd", true},
        {"--version", true},
        {"https://example.com/\nsecond line", true},
        {"", true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Application::OpenURL(c.url);
        EXPECT_EQ(engine::Application::lastOpenedURL(), c.url);
        EXPECT_EQ(log.Contains("Refused to open a link"), c.refused) << c.url;
    }
}

}  // namespace
