/*
 * Checks that BindSimSupportLibrary tries to load the support library once and then answers from
 * the state it keeps in SimExecState. The bind step is passed in as a function, so a counter
 * around it shows whether a second call tried again. A recording presenter collects the error
 * messages for comparison.
 */
#include "simulator/sim_support_binding.h"
#include "simulator/sim_support_library.h"

#include "testsupport/test_folders.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace debugger {
namespace {

TEST(BindSimSupportLibrary, AMissingLibraryFailsOnceThenIsNotTriedAgain)
{
    platform::ScopedRecordingPresenter presenter;
    platform::TemporaryFolder folder;
    SimExecState sim;
    int tries = 0;
    const auto bind = [&] {
        ++tries;
        return BindSimSupportLibraryFile(folder.Path());
    };
    EXPECT_FALSE(BindSimSupportLibrary(sim, bind));
    EXPECT_FALSE(BindSimSupportLibrary(sim, bind));
    EXPECT_EQ(tries, 1);
    // A failure is remembered as -1 and a success as 1; either one keeps the bind function from
    // being called again.
    EXPECT_EQ(sim.supportLibraryState, -1);
    ASSERT_EQ(presenter->Messages().size(), 1u);
    EXPECT_EQ(presenter->Texts()[0].rfind("error A000243: failed to load sorvan.DLL\n", 0), 0u);
}

TEST(BindSimSupportLibrary, TheStandInBindsAndItsSwitchRefuses)
{
    platform::ScopedRecordingPresenter presenter;
    // A refused handshake leaves the library unbound, so the library is
    // tried with the switch first.
    setenv("SORVAN_REFUSE", "1", 1);
    // The refused attempt gets a state of its own, since its remembered failure would stop the
    // later attempt before it began.
    SimExecState refused;
    EXPECT_FALSE(BindSimSupportLibrary(refused, [] { return BindSimSupportLibraryFile(testsupport::kProgramDir); }));
    unsetenv("SORVAN_REFUSE");
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"error A0158: version mismatch with sorvan.DLL."});

    SimExecState sim;
    int tries = 0;
    const auto bind = [&] {
        ++tries;
        return BindSimSupportLibraryFile(testsupport::kProgramDir);
    };
    EXPECT_TRUE(BindSimSupportLibrary(sim, bind));
    EXPECT_TRUE(BindSimSupportLibrary(sim, bind));
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(sim.supportLibraryState, 1);
}

} // namespace
} // namespace debugger
