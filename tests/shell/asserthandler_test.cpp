#include "asserthandler.h"
#include "guitest.h"
#include "poolsapp.h"
#include "sessionlog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/textctrl.h>

#include <string>
#include <thread>

namespace {

wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

// The program's handler for the length of one test; the tests' own one comes back after.
class ProgramHandler {
public:
    ProgramHandler() : m_previous(wxSetAssertHandler(logassertion)) {}
    ~ProgramHandler() { wxSetAssertHandler(m_previous); }
    ProgramHandler(const ProgramHandler&) = delete;
    ProgramHandler& operator=(const ProgramHandler&) = delete;

private:
    wxAssertHandler_t m_previous;
};

} // namespace

TEST(AssertHandler, ProgramWritesStderrAndLogAndGoesOn) {
    dialogs().clear();
    testing::internal::CaptureStderr();
    {
        ProgramHandler handler;
        wxFAIL_MSG(wxT("first deliberate assertion"));
        wxFAIL_MSG(wxT("second deliberate assertion"));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* text : {"first deliberate assertion", "second deliberate assertion"}) {
        EXPECT_NE(err.find(text), std::string::npos) << err;
        EXPECT_TRUE(logtext().Contains(wxString::FromUTF8(text)));
    }
    EXPECT_NE(err.find("asserthandler_test.cpp("), std::string::npos) << err;
    EXPECT_TRUE(dialogs().shown.empty());
}

// The log window belongs to the main thread: a worker's assertion reaches it through the event
// loop, never by touching the window from the worker.
TEST(AssertHandler, ProgramLogsAWorkersAssertionOnTheMainThread) {
    testing::internal::CaptureStderr();
    {
        ProgramHandler handler;
        std::thread worker([] { wxFAIL_MSG(wxT("deliberate assertion of a worker")); });
        worker.join();
        EXPECT_TRUE(pumpuntil([] { return logtext().Contains(wxT("assertion of a worker")); }));
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("assertion of a worker"),
              std::string::npos);
}

TEST(AssertHandler, TestsFailOnEveryAssertion) {
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG(wxT("deliberate assertion")), "deliberate assertion");
}
