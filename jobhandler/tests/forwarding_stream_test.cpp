/*
 * Checks that ForwardingStream hands reads, writes and Close to the stream it wraps and reports
 * that stream's id and kind, and that its Run serves one framed request per call, returning 1 to
 * go on and 0 once the stream is closed.
 */
#include "jobhandler/forwarding_stream.h"

#include <gtest/gtest.h>

#include "intake_rig.h"
#include "jobhandler/loopback_stream.h"
#include "scripted_stream.h"

using namespace intake_test;

namespace forwarding_stream_test {

TEST(ForwardingStream, PassesCallsOnAndKeepsTheHandledStreamsIdentity) {
    auto handled = std::make_shared<ScriptedStream>(1);
    handled->Then("abc");
    auto forwarding = std::make_shared<ForwardingStream>(handled);
    EXPECT_EQ(forwarding->Id(), handled->Id());
    EXPECT_EQ(forwarding->Kind(), 1u);
    EXPECT_EQ(forwarding->IsConnected(), 1u);
    char buffer[4];
    // Four bytes are asked for but three are scripted; the short count comes through unchanged.
    EXPECT_EQ(forwarding->Read(buffer, 4), 3);
    EXPECT_EQ(forwarding->WriteVector({'x', 'y'}), 2);
    EXPECT_EQ(handled->written, "xy");
    forwarding->Close();
    EXPECT_TRUE(handled->closed);
}

TEST(ForwardingStream, RunNeedsSharedOwnership) {
    // No shared_ptr owns an object on the stack, so asking it for a shared pointer to itself
    // throws.
    ForwardingStream unowned(std::make_shared<ScriptedStream>());
    EXPECT_THROW(unowned.Run(nullptr), std::bad_weak_ptr);
}

TEST(ForwardingStream, RunLetsThePeerAnswerOneFrame) {
    ComponentRig rig;
    LoopbackStream loopback;
    auto handler = std::make_shared<ForwardingStream>(loopback.FarEnd());
    const std::string request = Frame(GetRequest(vocabulary::components::JobHandler.identifier,
                                                 vocabulary::groups::PrintOperations.identifier,
                                                 vocabulary::properties::PathToJobs.identifier));
    loopback.Write(request.data(), static_cast<std::int32_t>(request.size()));
    EXPECT_EQ(handler->Run(rig.session), 1);
    char header[20];
    // Reads only the first 20 bytes of the answer, enough to show that one came.
    ASSERT_EQ(loopback.Read(header, 20), 20) << "the answer comes back on the same stream";
    loopback.Close();
    EXPECT_EQ(handler->Run(rig.session), 0) << "a closed stream ends the runs";
}

}  // namespace forwarding_stream_test
