/*
 * Raises real termination signals in the test process and checks that TerminationSignals turns
 * them into its Qt signal Arrived. While such an object lives, its handler replaces the former
 * one, unless the signal was being ignored. Arrived follows only once the event loop runs, and the
 * object's end puts the former handling back. Each test runs once for every row of the table at
 * the end.
 */
#include <csignal>
#include <string>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "terminationsignals.h"

namespace {

struct SignalRow {
    const char* name;
    int number;
};

// GoogleTest finds this by the type of its argument and prints the row's name in messages in place
// of raw bytes.
void PrintTo(const SignalRow& row, std::ostream* out)
{
    *out << row.name;
}

sighandler_t Disposition(int number)
{
    // With a null new action, sigaction only reads the current one and changes nothing.
    struct sigaction current {};
    ::sigaction(number, nullptr, &current);
    return current.sa_handler;
}

class TerminationSignalsTest : public ::testing::TestWithParam<SignalRow> {};

// The process lives on: the signal became a Qt signal in the event loop.
TEST_P(TerminationSignalsTest, ArriveInTheEventLoop)
{
    platform::TerminationSignals termination;
    QSignalSpy arrived(&termination, &platform::TerminationSignals::Arrived);
    // raise returns only after the handler has run, so the empty spy on the next line shows that
    // the handler put its work off.
    ASSERT_EQ(::raise(GetParam().number), 0);
    EXPECT_TRUE(arrived.isEmpty()) << "the handler itself must not call into the program";
    EXPECT_TRUE(QTest::qWaitFor([&arrived] { return !arrived.isEmpty(); }));
    EXPECT_EQ(arrived.count(), 1);
}

// Several before the loop runs again are one request.
TEST_P(TerminationSignalsTest, SeveralAtOnceArriveOnce)
{
    platform::TerminationSignals termination;
    QSignalSpy arrived(&termination, &platform::TerminationSignals::Arrived);
    for (int time = 0; time < 3; ++time)
        ASSERT_EQ(::raise(GetParam().number), 0);
    EXPECT_TRUE(QTest::qWaitFor([&arrived] { return !arrived.isEmpty(); }));
    // Bytes left unread would wake the loop once more.
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived.count(), 1);
}

TEST_P(TerminationSignalsTest, LeaveTheFormerHandlingBehind)
{
    // Signal handling belongs to the whole process, so the test keeps what it found here and puts
    // it back at the end.
    const sighandler_t before = std::signal(GetParam().number, SIG_DFL);
    {
        // The inner scope ends the object's life before the last check.
        platform::TerminationSignals termination;
        EXPECT_NE(Disposition(GetParam().number), SIG_DFL);
    }
    EXPECT_EQ(Disposition(GetParam().number), SIG_DFL);
    std::signal(GetParam().number, before);
}

// Started to ignore it, as nohup starts a program, the program keeps to that.
TEST_P(TerminationSignalsTest, OneIgnoredAtStartStaysIgnored)
{
    const sighandler_t before = std::signal(GetParam().number, SIG_IGN);
    {
        platform::TerminationSignals termination;
        EXPECT_EQ(Disposition(GetParam().number), SIG_IGN);
    }
    EXPECT_EQ(Disposition(GetParam().number), SIG_IGN);
    std::signal(GetParam().number, before);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest,
                         ::testing::Values(SignalRow{"SIGTERM", SIGTERM}, SignalRow{"SIGINT", SIGINT},
                                           SignalRow{"SIGHUP", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalRow>& info) { return std::string(info.param.name); });

} // namespace
