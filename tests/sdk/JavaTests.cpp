/*
 * Checks calls from C++ into Java and the messages that come back. Calls go through Java::Object,
 * which finds a method by its name and arguments and turns a failure into a Java::JavaException.
 * Messages wait until a frame hands them to the receivers on the objects of the given name, here
 * Inbox components. The fixture starts Java before each test body runs.
 */
#include "engine/scene/SceneObject.h"
#include "sample/standin/StandIn.h"
#include "tests/support/EngineTest.h"

namespace
{

using namespace Engine;
using namespace Testing;

struct Inbox : Component, Java::IMessageReceiver
{
    // Returning false refuses the message; a text sent under another method name is then not
    // stored either.
    bool Receive(const std::string& method, const std::string& text) override
    {
        if (method == Wanted)
            Texts.push_back(text);
        return method == Wanted;
    }

    std::string Wanted;
    Lines Texts;
};

struct JavaTest : EngineTest
{
    JavaTest() { StandIn::StartJava(); }
};

TEST_F(JavaTest, PicksAnOverloadByItsArgumentsAndCarriesAnyText)
{
    const auto text = Java::Object::FindClass("java.lang.String");
    EXPECT_EQ(text.Call<std::string>("valueOf", 7), "7");
    EXPECT_EQ(text.Call<std::string>("valueOf", 0.5), "0.5");
    EXPECT_EQ(text.Call<std::string>("valueOf", true), "true");
    // The length is explicit because the literal alone would end at its zero byte: 3 bytes for 将,
    // 4 for 😀, 1 for the zero and 1 for z make 9.
    const std::string awkward("将😀\0z", 9);
    EXPECT_EQ(text.Call<std::string>("valueOf", awkward), awkward);
    EXPECT_EQ(Java::Object::FindClass("java.lang.Math").Call<double>("abs", -2.5), 2.5);
    EXPECT_EQ(Java::PlayerView(Java::CurrentActivity()).Call<std::int32_t>("length"), 4);
}

TEST_F(JavaTest, EveryFailureIsAJavaException)
{
    const auto integer = Java::Object::FindClass("java.lang.Integer");
    // Java's parseInt wants a string, so an int or a class object matches no overload, and
    // intValue needs an instance where only the class is given.
    const std::pair<Action<>, std::string> cases[] = {
        {[] { std::ignore = Java::Object::FindClass("no.Such"); }, "NoClassDefFoundError"},
        {[&] { integer.Call("parseInt", "😀"); }, "NumberFormatException: For input string: \"😀\""},
        {[&] { integer.Call("parseInt", 1); }, "no method parseInt"},
        {[&] { integer.Call("parseInt", integer); }, "no method parseInt"},
        {[&] { integer.Call("intValue"); }, "no method intValue"},
        {[&] { integer.Call<bool>("parseInt", "1"); }, "another kind of result"},
        {[&] { std::ignore = integer.GetField("nothing"); }, "NoSuchFieldException"},
        {[] { Java::Object().Call("toString"); }, "null"},
    };
    for (const auto& [call, message] : cases)
        EXPECT_THAT(call, ThrowsWith<Java::JavaException>(message));
}

TEST_F(JavaTest, MessagesArriveInOrderInAFrameAtEveryObjectThatTakesThem)
{
    std::vector<Handle<Inbox>> inboxes;
    for (const char* wanted : {"Note", "Other", "Note"})
        inboxes.emplace_back(SceneObject::Create("AndroidSDKListener")->AddComponent<Inbox>())->Wanted = wanted;

    // One sent on this thread, during a call into Java, waits for the frame like those of the SDK's own thread.
    Lines sent = {"first"};
    Java::Object::FindClass("com.tqgame.player.Player").Call("sendMessage", "AndroidSDKListener", "Note", "first");
    for (int i = 0; i < 100; ++i)
        StandIn::Transcript().Call("answer", "Note", sent.emplace_back("😀" + std::to_string(i)));
    EXPECT_THAT(inboxes[0]->Texts, IsEmpty());
    // Waits for all 101 texts at the first inbox only; the third is checked without another frame,
    // so both must have been served by then.
    StepUntil([&] { return inboxes[0]->Texts.size() == sent.size(); });
    EXPECT_EQ(inboxes[0]->Texts, sent);
    EXPECT_EQ(inboxes[2]->Texts, sent);
    EXPECT_THAT(inboxes[1]->Texts, IsEmpty());
}

} // namespace
