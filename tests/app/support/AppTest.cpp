/*
 * Points the packaged files at a temporary folder, publishes a default configuration and lets the
 * frame loop tick the managers that a test starts. Teardown runs the other way: managers, last
 * added first, then the configuration, then the application.
 */
#include "tests/app/support/AppTest.h"

#include "app/managers/asset/AssetManager.h"
#include "app/updater/Updater.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/PackagedFiles.h"
#include "engine/scene/Template.h"
#include "tools/packer/Packing.h"

namespace Testing
{

using namespace Engine;
using namespace TqGame::AOT;

AppTest::AppTest(Display output, Int2 screenSize) : EngineTest(output, screenSize)
{
    Application::Settings().PackagedRoot = m_Packaged.Path();
    PackagedFiles::Initialize();
    FrameLoop::On(Phase::Update).Add(ManagerBase::Update);
    Configure("");
}

AppTest::~AppTest()
{
    RemoveManagers();
    if (m_Config)
        m_Config->Dispose();
    Shutdown();
}

Handle<AppConfig> AppTest::Configure(const std::string& fields)
{
    const std::string json = R"({"components": [{"type": "AppConfig")" + (fields.empty() ? "" : ", " + fields) + "}]}";
    FieldContext context(std::make_shared<Document>("configuration", json));
    m_Config = Template::Read(Field(context))->Instantiate()->GetComponent<AppConfig>();
    m_Config->Owner().KeepAcrossScenes();
    m_Config->Initialize();
    Log::SetFilter(LogType::Log);
    return m_Config;
}

TqGame::AOT::Asset::AssetManager& AppTest::StartAssets(const std::map<std::string, std::string>& content)
{
    // The package has to be on disk before the updater initialises, and the updater done before
    // the asset manager starts on it.
    Packing::WriteContent(m_Packaged.Path(), "1", content);
    Updater updater;
    Await(updater.InitializeAsync());
    return Start<TqGame::AOT::Asset::AssetManager>();
}

void AppTest::RemoveManagers()
{
    // Popping as it goes leaves the list empty, so the base destructor's call does nothing when a
    // derived fixture has already made one.
    for (; !m_Managers.empty(); m_Managers.pop_back())
        Log::Guard([&] { ManagerBase::RemoveManager(m_Managers.back()); });
}

} // namespace Testing
