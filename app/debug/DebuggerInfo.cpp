/*
 * Fills the console's information pages from tables of rows, each a label paired with a function
 * that returns its text. k_Sections groups the tables under headings; a page finds its sections by
 * heading and draws them, calling each row's function anew on every draw, while RowValue looks up
 * a single row without drawing. Rows that read the graphics driver or the window's state go
 * through WithDevice and OfWindow, which answer with the unavailable text when there is none.
 * Between draws only the driver's answers, the quality names and the expensive-changes switch are
 * kept.
 */
#include "app/debug/DebuggerInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/graphics/DeviceInfo.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Quality.h"
#include "engine/scene/Scene.h"

#include <filesystem>

namespace TqGame::AOT::Debugger
{

using namespace Engine;
using namespace InfoText;

// Gives the same two spellings as the fixed True and False functions below, so computed and
// constant answers look alike on a page.
std::string InfoText::Of(bool value)
{
    return value ? "True" : "False";
}

// Two decimals for each component: (1, 2.5) reads (1.00, 2.50).
std::string InfoText::Of(Vector2 value)
{
    return Format("({0:F2}, {1:F2})", value.x, value.y);
}

std::string InfoText::Of(Vector3 value)
{
    return Format("({0:F2}, {1:F2}, {2:F2})", value.x, value.y, value.z);
}

// A Rect holds a corner and a size, so the last two numbers are extents and not the opposite
// corner: Min (10, 20) with Size (300, 200) reads (x:10.00, y:20.00, width:300.00, height:200.00).
std::string InfoText::Of(Rect value)
{
    return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", value.Min.x, value.Min.y, value.Size.x,
                  value.Size.y);
}

// The one text for a value that cannot be told. It takes no arguments and returns a string, so the
// tables can name it directly as a row's function.
std::string InfoText::Unavailable()
{
    return std::string(Platform::k_Unavailable);
}

namespace
{

using Row = DebuggerInfo::Row;

// Default formatting, with no fixed count of decimals, unlike the vectors above.
template <typename T>
std::string Number(T value)
{
    return Format("{0}", value);
}

// Turns each item into text and puts "; " between them: a, b and c read a; b; c. An empty range
// gives an empty string, so a caller that wants a word for nothing has to test first, as the
// Support Resolutions row does.
template <typename Range, typename Text>
std::string Joined(const Range& items, Text&& text)
{
    std::string joined;
    for (const auto& item : items)
    {
        // Looks at the text gathered so far and not at the item's position, so no separator comes
        // first.
        if (!joined.empty())
            joined += "; ";
        joined += text(item);
    }
    return joined;
}

// The quality level in force at the moment of the call. The index is not range-checked here, so
// Current() has to be a valid position in Levels().
const Quality::Level& Level()
{
    return Quality::Levels()[static_cast<std::size_t>(Quality::Current())];
}

/// What the graphics driver tells, once a frame at most: the rows of one page share it.
const Platform::GraphicsFeatures& Features()
{
    // Static, so the answers outlive the call and the returned reference stays good; the next
    // frame's query overwrites what it refers to.
    static Platform::GraphicsFeatures s_Features;
    // No frame counted from 0 upwards equals -1, so the first call always queries.
    static std::int32_t s_Frame = -1;
    // The exchange stores the current frame and hands back the previous one. With 41 stored, the
    // first row drawn in frame 42 compares 41 with 42 and queries; the rows after it compare 42
    // with 42 and reuse the answers.
    if (std::exchange(s_Frame, Time::FrameCount()) != Time::FrameCount())
        s_Features = Platform::QueryGraphics();
    return s_Features;
}

/// A row of the graphics page that only a device can answer.
template <std::string (*Read)()>
std::string WithDevice()
{
    // Read runs only when there is a device, which keeps the rows that use it away from the driver
    // in a run without one. Because Read is a template argument, each use is a plain function
    // without state and fits a row.
    return GraphicsDevice::Exists() ? Read() : Unavailable();
}

// For rows whose answer is fixed. As functions, this and False can stand in a table directly or be
// handed to WithDevice.
std::string True()
{
    return "True";
}

std::string False()
{
    return "False";
}

// Spells out the enumerator; the text has to be extended by hand when Platform::Reachability gains
// a value.
std::string Reachability()
{
    switch (Platform::NetworkReachability())
    {
    case Platform::Reachability::NotReachable:
        return "NotReachable";
    case Platform::Reachability::MobileData:
        return "MobileData";
    case Platform::Reachability::LocalNetwork:
        return "LocalNetwork";
    }
    // Reached by a value that no case names; without it the function would run off its end.
    return Unavailable();
}

/// The platform's own word for what the system did not tell gives way to the pages' one.
std::string UnlessSaid(std::string text, std::string_view notSaid)
{
    // The comparison is exact and case-sensitive, so each row passes the very word to be replaced:
    // "n/a" for the identifier, "Unknown" for the name and the model.
    return text == notSaid ? Unavailable() : text;
}

/// A row of the window's state, which only a window can answer.
template <std::string (*Read)(const Platform::WindowState&)>
std::string OfWindow()
{
    // Asked once and held, so the test and the reading are about the same state.
    const std::optional<Platform::WindowState> state = Platform::GetWindowState();
    return state ? Read(*state) : Unavailable();
}

// The functions run when a row is shown, so battery values are those of the moment and not of
// startup. Location and vibration support follow from the kind of platform alone; no device is
// asked.
const Row k_SystemRows[] = {
    {"Device Unique ID:", [] { return UnlessSaid(Platform::DeviceUniqueIdentifier(), "n/a"); }},
    {"Device Name:", [] { return UnlessSaid(Platform::DeviceName(), "Unknown"); }},
    {"Device Type:", [] { return Platform::DeviceType(); }},
    {"Device Model:", [] { return UnlessSaid(Platform::DeviceModel(), "Unknown"); }},
    {"Processor Type:", [] { return Platform::GetProcessor().Description; }},
    {"Processor _count:", [] { return Number(Platform::GetProcessor().Count); }},
    {"Processor Frequency:",
     [] {
         // Zero or less counts as not known: 3200 reads 3200 MHz, while 0 gives the unavailable
         // text.
         const std::int32_t megahertz = Platform::GetProcessor().FrequencyMhz;
         return megahertz > 0 ? Format("{0} MHz", megahertz) : Unavailable();
     }},
    {"System Memory Size:", [] { return Format("{0} MB", Platform::SystemMemoryMegabytes()); }},
    {"Operating System Family:", [] { return Platform::OperatingSystemFamily(); }},
    {"Operating System:", [] { return Platform::OperatingSystem(); }},
    {"Battery Status:", [] { return Platform::GetBattery().Status; }},
    {"Battery Level:",
     [] {
         // An absent level differs from an empty battery: a level of 0 is still formatted as a
         // percentage.
         const std::optional<float> level = Platform::GetBattery().Level;
         return level ? Format("{0:P1}", *level) : Unavailable();
     }},
    {"Supports Audio:", [] { return Of(Platform::SupportsAudio()); }},
    {"Supports Location Service:", [] { return Of(Application::k_IsMobilePlatform); }},
    {"Supports Accelerometer:", [] { return Of(Platform::HasAccelerometer()); }},
    {"Supports Gyroscope:", [] { return Of(Platform::HasGyroscope()); }},
    {"Supports Vibration:", [] { return Of(Application::k_IsMobilePlatform); }},
};

// Rows that name Unavailable have no source to read but keep their place on the page. Batch mode
// is derived: it reads True exactly when no graphics device exists.
const Row k_EnvironmentRows[] = {
    {"Product Name:", [] { return Platform::ProductName(); }},
    {"Company Name:", Unavailable},
    {"Game Identifier:", Unavailable},
    {"Application Version:", [] { return Application::Settings().Version; }},
    {"TqGame Version:", Unavailable},
    {"Platform:", [] { return Platform::OperatingSystemFamily(); }},
    {"System Language:", [] { return Platform::SystemLanguage(); }},
    {"Cloud Project Id:", Unavailable},
    {"Build Guid:", Unavailable},
    {"Target Frame Rate:", [] { return Number(Application::Settings().TargetFrameRate); }},
    {"Internet Reachability:", Reachability},
    {"Background Loading Priority:", Unavailable},
    {"Is Playing:", True},
    {"Splash Screen Is Finished:", True},
    {"Run In Background:", [] { return Of(Application::Settings().RunInBackground); }},
    {"Install Name:", Unavailable},
    {"Install Mode:", Unavailable},
    {"Sandbox Type:", Unavailable},
    {"Is Mobile Platform:", [] { return Of(Application::k_IsMobilePlatform); }},
    {"Is Console Platform:", False},
    {"Is Editor:", False},
    {"Is Focused:", OfWindow<[](const Platform::WindowState& state) { return Of(state.Focused); }>},
    {"Is Batch Mode:", [] { return Of(!GraphicsDevice::Exists()); }},
};

// These labels carry no colon, unlike those of the system page. RowValue compares whole labels, so
// adding one here would make a lookup of "Screen DPI" find nothing.
const Row k_ScreenRows[] = {
    {"Current Resolution",
     [] {
         // Used when the platform cannot tell the current mode. The rate is then given as 0, so a
         // size of 1280 by 720 reads 1280 x 720 @ 0Hz.
         const Int2 size = Screen::Size();
         return DebuggerInfo::ScreenItem::GetResolutionString(
             Platform::CurrentResolution().value_or(Platform::Resolution{size.x, size.y, 0}));
     }},
    {"Screen Size", [] { return Format("{0} x {1}", Screen::Width(), Screen::Height()); }},
    {"Screen DPI",
     [] {
         // Screen's own figure wins when it is above 0. Otherwise the display is asked, and if it
         // has no answer either, the row is unavailable.
         const std::optional<float> dpi = Screen::Dpi() > 0 ? Screen::Dpi() : Platform::DisplayDpi();
         return dpi ? Format("{0:F2}", *dpi) : Unavailable();
     }},
    {"Screen Orientation", [] { return Platform::DisplayOrientation().value_or(Unavailable()); }},
    {"Is Full Screen", OfWindow<[](const Platform::WindowState& state) { return Of(state.FullScreen); }>},
    {"Full Screen Mode", OfWindow<[](const Platform::WindowState& state) { return state.Mode; }>},
    {"Sleep Timeout",
     [] {
         // The two codes are those GetSleepTimeoutDescription puts into words: -1 reads Never
         // Sleep, -2 reads System Setting.
         return DebuggerInfo::ScreenItem::GetSleepTimeoutDescription(Application::Settings().KeepScreenAwake ? -1 : -2);
     }},
    {"Cursor Visible", OfWindow<[](const Platform::WindowState& state) { return Of(state.CursorVisible); }>},
    {"Cursor Lock State", OfWindow<[](const Platform::WindowState& state) { return state.CursorLock; }>},
    {"Auto Landscape _left", Unavailable},
    {"Auto Landscape Right", Unavailable},
    {"Auto Portrait", Unavailable},
    {"Auto Portrait Upside Down", Unavailable},
    {"Safe Area", [] { return Of(Screen::SafeArea()); }},
    {"Support Resolutions",
     [] {
         // Kept in a local because GetResolutionsString takes a span, which owns nothing. The
         // empty list is caught here, since joining it would leave the row blank.
         const std::vector<Platform::Resolution> list = Platform::Resolutions();
         return list.empty() ? Unavailable() : DebuggerInfo::ScreenItem::GetResolutionsString(list);
     }},
};

// Fixed answers pass through WithDevice too, so a run without a device claims no support for
// anything. Several rows are derived from limits: a 3D texture size or a layer count above 0 means
// supported. The constant buffer row tells whether the alignment exceeds 1, not how large it is,
// so 256 reads True. The mirror-once and multisampled rows print 1 or 0 where others print True or
// False.
const Row k_GraphicsRows[] = {
    {"Device ID:", Unavailable},
    {"Device Name:", WithDevice<[] { return DeviceInfo::Query().Name; }>},
    {"Device Vendor ID:", Unavailable},
    {"Device Vendor:", WithDevice<[] { return Features().Vendor; }>},
    {"Device Type:", WithDevice<[] { return DeviceInfo::Query().Interface; }>},
    {"Device Version:", WithDevice<[] { return DeviceInfo::Query().Version; }>},
    {"Memory Size:", WithDevice<[] {
         // Drivers tell their memory only through extensions of their own; without one it is not known, not 0.
         const std::int32_t megabytes = DeviceInfo::Query().MemoryMegabytes;
         return (megabytes > 0) ? Format("{0} MB", megabytes) : Unavailable();
     }>},
    {"Multi Threaded:", WithDevice<False>},
    {"Shader Level:",
     WithDevice<[] { return DebuggerInfo::GraphicsItem::GetShaderLevelString(DeviceInfo::Query().ShaderLevel); }>},
    {"Global Maximum LOD:", Unavailable},
    {"Active Tier", Unavailable},
    {"Active Color Gamut", Unavailable},
    {"NPOT Support:", WithDevice<[] { return std::string("Full"); }>},
    {"Max Texture Size:", WithDevice<[] { return Number(Features().MaxTextureSize); }>},
    {"Supported Render Target _count:", WithDevice<[] { return Number(Features().MaxRenderTargets); }>},
    {"Copy Texture Support:", WithDevice<[] { return std::string("Basic, Copy3D, DifferentTypes"); }>},
    {"Uses Reversed ZBuffer:", WithDevice<False>},
    {"Max Cubemap Size:", WithDevice<[] { return Number(Features().MaxCubemapSize); }>},
    {"Graphics UV Starts At Top:", WithDevice<False>},
    {"Min Constant Buffer Offset Alignment:",
     WithDevice<[] { return Of(Features().UniformBufferOffsetAlignment > 1); }>},
    {"Has Hidden Surface Removal On GPU:", Unavailable},
    {"Has Dynamic Uniform Array Indexing In Fragment Shaders:", WithDevice<True>},
    {"Supports Sparse Textures:",
     WithDevice<[] { return Of(std::ranges::count(Features().Extensions, "GL_EXT_sparse_texture") > 0); }>},
    {"Supports 3D Textures:", WithDevice<[] { return Of(Features().Max3DTextureSize > 0); }>},
    {"Supports Shadows:", WithDevice<True>},
    {"Supports Raw Shadow Depth Sampling:", WithDevice<True>},
    {"Supports Compute Shader:", WithDevice<[] { return Of(Features().Compute); }>},
    {"Supports Instancing:", WithDevice<True>},
    {"Supports 2D Array Textures:", WithDevice<[] { return Of(Features().MaxArrayLayers > 0); }>},
    {"Supports Motion Vectors:", WithDevice<False>},
    {"Supports Cubemap Array Textures:", WithDevice<[] { return Of(Features().CubemapArrays); }>},
    {"Supports 3D Render Textures:", WithDevice<[] { return Of(Features().Max3DTextureSize > 0); }>},
    {"Supports Texture Wrap Mirror Once", WithDevice<[] { return Number(Features().MirrorOnce ? 1 : 0); }>},
    {"Supports Graphics Fence", WithDevice<True>},
    {"Supports Async Compute", WithDevice<False>},
    {"Supports Multisampled Textures", WithDevice<[] { return Number(Features().MultisampledTextures ? 1 : 0); }>},
    {"Supports Async GPU Readback", WithDevice<True>},
    {"Supports 32bits Index Buffer", WithDevice<True>},
    {"Supports Hardware Quad Topology", WithDevice<False>},
    {"Supports Mip Streaming", WithDevice<False>},
    {"Supports Multisample Auto Resolve", WithDevice<False>},
    {"Supports Separated Render Targets Blend:", WithDevice<[] { return Of(Features().SeparateBlending); }>},
    {"Supports Set Constant Buffer:", WithDevice<True>},
};

// No reading stands behind these rows, whatever the Supports Accelerometer row of the system page
// says.
const Row k_AccelerationRows[] = {
    {"Acceleration:", Unavailable},
    {"Acceleration Event _count:", Unavailable},
    {"Acceleration Events:", Unavailable},
};

// This table and the two after it are drawn by InputItem's own loop and not by DrawSection,
// because buttons go between heading and rows.
const Row k_CompassRows[] = {
    {"Enabled:", Unavailable},    {"Heading Accuracy:", Unavailable}, {"Magnetic Heading:", Unavailable},
    {"Raw Vector:", Unavailable}, {"Timestamp:", Unavailable},        {"True Heading:", Unavailable},
};

const Row k_GyroscopeRows[] = {
    {"Enabled:", Unavailable},           {"Update Interval:", Unavailable}, {"Attitude:", Unavailable},
    {"Gravity:", Unavailable},           {"Rotation Rate:", Unavailable},   {"Rotation Rate Unbiased:", Unavailable},
    {"User Acceleration:", Unavailable},
};

const Row k_LocationRows[] = {
    {"Is Enabled By User:", Unavailable}, {"Status:", Unavailable},    {"Horizontal Accuracy:", Unavailable},
    {"Vertical Accuracy:", Unavailable},  {"Longitude:", Unavailable}, {"Latitude:", Unavailable},
    {"Altitude:", Unavailable},           {"Timestamp:", Unavailable},
};

// Tells whether a key or one of three mouse buttons is held at this moment; touches do not count.
// The Any Key Down row differs: it looks for presses among the events.
bool AnyKey()
{
    // From Other on: a key that has no name of its own is a key too.
    for (int key = static_cast<int>(Key::Other); key <= static_cast<int>(Key::F12); ++key)
    {
        // Depends on the order of Key: only values from Other up to and including F12 are polled,
        // so a key added after F12 goes unnoticed until the loop's bound moves with it.
        if (Input::IsDown(static_cast<Key>(key)))
            return true;
    }
    return Input::IsDown(MouseButton::Left) || Input::IsDown(MouseButton::Right) || Input::IsDown(MouseButton::Middle);
}

// The mouse position is widened with a z of 0 before formatting, so (640, 360) reads (640.00,
// 360.00, 0.00). The two IME rows answer from the same question, whether text input is active.
const Row k_InputSummaryRows[] = {
    {"Back Button Leaves App:", False},
    {"Device Orientation:", Unavailable},
    {"Mouse Present:", [] { return Of(!Application::k_IsMobilePlatform); }},
    {"Mouse Position:", [] { return Of(Vector3(Input::MousePosition(), 0)); }},
    {"Mouse Scroll Delta:", [] { return Of(Input::WheelDelta()); }},
    {"Any Key:", [] { return Of(AnyKey()); }},
    {"Any Key Down:",
     [] {
         // Searches the events instead of the held state, so a press counts even when its release
         // follows in the same list. A release alone does not count.
         return Of(std::ranges::any_of(Input::Events(), [](const InputEvent& event) {
             // An event holds one kind at a time and get_if gives null for the others, so each
             // pointer is tested before Down is read.
             const auto* key = std::get_if<KeyChanged>(&event);
             const auto* button = std::get_if<MouseButtonChanged>(&event);
             return (key && key->Down) || (button && button->Down);
         }));
     }},
    {"Input String:",
     [] {
         // Gathers the text in the order of the events: "A" and then "b" read Ab. With nothing
         // typed the row is blank, not unavailable.
         std::string typed;
         for (const InputEvent& event : Input::Events())
         {
             if (const auto* text = std::get_if<TextTyped>(&event))
                 typed += text->Text;
         }
         return typed;
     }},
    {"IME Is Selected:", [] { return Of(Input::IsTextInputActive()); }},
    {"IME Composition Mode:", [] { return std::string(Input::IsTextInputActive() ? "On" : "Off"); }},
    {"Compensate Sensors:", Unavailable},
    {"Composition Cursor Position:", Unavailable},
    {"Composition String:", [] { return Input::Composition(); }},
};

// The pressure row has no query of its own and repeats the answer for touch support.
const Row k_TouchRows[] = {
    {"Touch Supported:", [] { return Of(Input::TouchSupported()); }},
    {"Touch Pressure Supported:", [] { return Of(Input::TouchSupported()); }},
    {"Stylus Touch Supported:", False},
    {"Simulate Mouse With Touches:", True},
    {"Multi Touch Enabled:", True},
    {"Touch _count:", [] { return Number(Input::Touches().size()); }},
    {"Touches:", [] { return DebuggerInfo::InputItem::GetTouchesString(Input::Touches()); }},
};

// There may be no active scene, so each row that reads it tests first: the name is then blank, the
// root count 0, and loaded and valid both read False.
const Row k_SceneRows[] = {
    {"Scene _count:", [] { return Number(Scene::All().size()); }},
    {"Scene _count In Build Settings:", Unavailable},
    {"Active Scene Name:", [] { return Scene::Active() ? Scene::Active()->Name() : std::string(); }},
    {"Active Scene Path:", Unavailable},
    {"Active Scene Build Index:", Unavailable},
    {"Active Scene Is Dirty:", False},
    {"Active Scene Is Loaded:", [] { return Of(static_cast<bool>(Scene::Active())); }},
    {"Active Scene Is Valid:", [] { return Of(static_cast<bool>(Scene::Active())); }},
    {"Active Scene Root _count:", [] { return Number(Scene::Active() ? Scene::Active()->Roots().size() : 0); }},
};

// The data and streaming assets rows show the same folder, the packaged root; only the persistent
// path points at the data folder.
const Row k_PathRows[] = {
    {"Data Path:", [] { return Application::Settings().PackagedRoot.string(); }},
    {"Persistent Data Path:", [] { return Application::Settings().DataFolder.string(); }},
    {"Streaming Assets Path:", [] { return Application::Settings().PackagedRoot.string(); }},
    {"Temporary Cache Path:",
     [] {
         // With an error code the call reports failure without throwing, which would otherwise
         // break out of the drawing. The path is then empty and the row blank.
         std::error_code error;
         return std::filesystem::temp_directory_path(error).string();
     }},
    {"Console Log Path:", Unavailable},
};

// Scaled and unscaled clocks stand side by side, so the effect of the time scale can be read off.
// Both frame rows show the same counter.
const Row k_TimeRows[] = {
    {"Time Scale",
     [] {
         // The number comes with its meaning: a scale of 0.5 reads 0.5 [Slower].
         return Format("{0} [{1}]", Time::Scale(), DebuggerInfo::OtherItem::GetTimeScaleDescription(Time::Scale()));
     }},
    {"Realtime Since Startup", [] { return Number(Time::RealtimeSinceStartup()); }},
    {"Time Since Level Load", Unavailable},
    {"Time", [] { return Number(Time::Now()); }},
    {"Fixed Time", Unavailable},
    {"Unscaled Time", [] { return Number(Time::UnscaledNow()); }},
    {"Fixed Unscaled Time", Unavailable},
    {"Delta Time", [] { return Number(Time::Delta()); }},
    {"Fixed Delta Time", Unavailable},
    {"Unscaled Delta Time", [] { return Number(Time::UnscaledDelta()); }},
    {"Fixed Unscaled Delta Time", Unavailable},
    {"Smooth Delta Time", Unavailable},
    {"Maximum Delta Time", [] { return Number(Time::k_MaximumDelta); }},
    {"Maximum Particle Delta Time", Unavailable},
    {"Frame _count", [] { return Number(Time::FrameCount()); }},
    {"Rendered Frame _count", [] { return Number(Time::FrameCount()); }},
    {"Capture Framerate", Unavailable},
    {"In Fixed Time Step", False},
};

// Rows that use Level() follow the level chosen in DrawQuality. Anti-aliasing is asked of Quality
// as the applied value and not taken from the level.
const Row k_RenderingRows[] = {
    {"Active Color Space:", [] { return std::string("Gamma"); }},
    {"Desired Color Space:", [] { return std::string("Gamma"); }},
    {"Max Queued Frames:", Unavailable},
    {"Pixel Light _count:", [] { return Number(Level().PixelLights); }},
    {"_master Texture Limit:", [] { return Number(Level().TextureLimit); }},
    {"Anisotropic Filtering:", Unavailable},
    {"Anti Aliasing:", [] { return Number(Quality::AppliedAntiAliasing()); }},
    {"Soft Particles:", [] { return Of(Level().SoftParticles); }},
    {"Soft Vegetation:", Unavailable},
    {"Realtime Reflection Probes:", False},
    {"Billboards Face Camera Position:", Unavailable},
    {"Resolution Scaling Fixed DPI Factor:", Unavailable},
    {"Texture Streaming Enabled", False},
    {"Texture Streaming Add All Cameras", Unavailable},
    {"Texture Streaming Memory Budget", Unavailable},
    {"Texture Streaming Renderers Per Frame", Unavailable},
    {"Texture Streaming Max Level Reduction", Unavailable},
    {"Texture Streaming Max File IO Requests", Unavailable},
};

// Shadow quality is not a setting of its own here: a shadow distance above 0 reads All, and 0
// reads Disable.
const Row k_ShadowRows[] = {
    {"Shadowmask Mode:", Unavailable},
    {"Shadow Quality:", [] { return std::string(Level().ShadowDistance > 0 ? "All" : "Disable"); }},
    {"Shadow Resolution:", Unavailable},
    {"Shadow Projection:", Unavailable},
    {"Shadow Distance:", [] { return Number(Level().ShadowDistance); }},
    {"Shadow Near Plane Offset:", Unavailable},
    {"Shadow Cascades:", [] { return Number(Level().ShadowCascades); }},
    {"Shadow Cascade 2 Split:", Unavailable},
    {"Shadow Cascade 4 Split:", Unavailable},
};

// The VSync count comes from the application's settings, so it does not follow the quality level
// as the LOD bias does.
const Row k_OtherRows[] = {
    {"Skin Weights:", Unavailable},
    {"VSync _count:", [] { return Number(Application::Settings().VSyncCount); }},
    {"LOD Bias:", [] { return Number(Level().LodBias); }},
    {"Maximum LOD Level:", Unavailable},
    {"Particle Raycast Budget:", Unavailable},
    {"Async Upload Time Slice:", Unavailable},
    {"Async Upload Buffer Size:", Unavailable},
    {"Async Upload Persistent Buffer:", Unavailable},
};

const Row k_WebRows[] = {
    {"Absolute URL:", Unavailable},
};

using Section = DebuggerInfo::Section;

// These three headings are named because both k_Sections and the loop in InputItem use them, and
// SectionOf needs the two to match to the letter.
constexpr std::string_view k_Compass = "<b>Input Compass Information</b>";
constexpr std::string_view k_Gyroscope = "<b>Input Gyroscope Information</b>";
constexpr std::string_view k_Location = "<b>Input Location Information</b>";

/// Every section of every page, in the pages' order.
const Section k_Sections[] = {
    {"<b>System Information</b>", k_SystemRows},
    {"<b>Environment Information</b>", k_EnvironmentRows},
    {"<b>Screen Information</b>", k_ScreenRows},
    {"<b>Graphics Information</b>", k_GraphicsRows},
    {"<b>Input Acceleration Information</b>", k_AccelerationRows},
    {k_Compass, k_CompassRows},
    {k_Gyroscope, k_GyroscopeRows},
    {k_Location, k_LocationRows},
    {"<b>Input Summary Information</b>", k_InputSummaryRows},
    {"<b>Input Touch Information</b>", k_TouchRows},
    {"<b>Scene Information</b>", k_SceneRows},
    {"<b>Path Information</b>", k_PathRows},
    {"<b>Time Information</b>", k_TimeRows},
    {"<b>Rendering Information</b>", k_RenderingRows},
    {"<b>Shadows Information</b>", k_ShadowRows},
    {"<b>Other Information</b>", k_OtherRows},
    {"<b>Web Player Information</b>", k_WebRows},
};

// The heading has to be one listed in k_Sections: the result is dereferenced without a test, so a
// heading changed in the table must change in the page that asks for it too.
const Section& SectionOf(std::string_view heading)
{
    return *std::ranges::find(k_Sections, heading, &Section::Heading);
}

} // namespace

// Static, so the choice is shared by all such pages and survives leaving the tab. It starts
// switched off.
bool DebuggerInfo::OtherItem::ApplyExpensiveChanges_ = false;

// Heading and label are matched in full, markup and colons included. An unknown one gives no
// value, which differs from a row that exists but holds the unavailable text. If a label occurs
// twice in a section, the first wins.
std::optional<std::string> DebuggerInfo::RowValue(std::string_view heading, std::string_view label)
{
    const auto section = std::ranges::find(k_Sections, heading, &Section::Heading);
    if (section == std::end(k_Sections))
        return std::nullopt;
    const auto row = std::ranges::find(section->Rows, label, &Row::Label);
    if (row == section->Rows.end())
        return std::nullopt;
    // Only this row's function runs, so asking for one value does not query the rest of the
    // section.
    return row->Value();
}

// The heading stands above the box and the rows inside it. Each row's function runs here, so its
// cost is paid in every pass that draws the page.
void DebuggerInfo::TableItem::DrawSection(const Section& section)
{
    Gui::Label(section.Heading);
    Gui::BeginVertical(Gui::Style::Box);
    for (const Row& row : section.Rows)
        DrawItem(row.Label, row.Value());
    Gui::EndVertical();
}

void DebuggerInfo::SystemItem::OnDrawScrollable()
{
    DrawSection(SectionOf("<b>System Information</b>"));
}

void DebuggerInfo::EnvironmentItem::OnDrawScrollable()
{
    DrawSection(SectionOf("<b>Environment Information</b>"));
}

void DebuggerInfo::ScreenItem::OnDrawScrollable()
{
    DrawSection(SectionOf("<b>Screen Information</b>"));
}

// For example, 1920 x 1080 @ 60Hz.
std::string DebuggerInfo::ScreenItem::GetResolutionString(const Platform::Resolution& resolution)
{
    return Format("{0} x {1} @ {2}Hz", resolution.Width, resolution.Height, resolution.RefreshRate);
}

// The two negative codes have words of their own; anything else is printed as a number, so 30
// reads 30.
std::string DebuggerInfo::ScreenItem::GetSleepTimeoutDescription(int timeout)
{
    if (timeout == -2)
        return "System Setting";
    if (timeout == -1)
        return "Never Sleep";
    return Number(timeout);
}

// Two modes read 1280 x 720 @ 60Hz; 1920 x 1080 @ 60Hz, and an empty list gives an empty string.
std::string DebuggerInfo::ScreenItem::GetResolutionsString(std::span<const Platform::Resolution> list)
{
    return Joined(list, GetResolutionString);
}

void DebuggerInfo::GraphicsItem::OnDrawScrollable()
{
    DrawSection(SectionOf("<b>Graphics Information</b>"));
}

// The level holds major and minor version in one number, the last digit being the minor: 45 gives
// 45 / 10 = 4 and 45 % 10 = 5, so Shader Model 4.5.
std::string DebuggerInfo::GraphicsItem::GetShaderLevelString(int level)
{
    return Format("Shader Model {0}.{1}", level / 10, level % 10);
}

// The acceleration is rounded to two decimals, while the time is printed as it is.
std::string DebuggerInfo::InputItem::GetAccelerationEventString(const AccelerationEvent& event)
{
    return Format("{0}, {1}", Of(event.Acceleration), event.DeltaTime);
}

std::string DebuggerInfo::InputItem::GetAccelerationEventsString(std::span<const AccelerationEvent> events)
{
    return Joined(events, GetAccelerationEventString);
}

std::string DebuggerInfo::InputItem::GetTouchString(const Touch& touch)
{
    // Indexed by the numeric value of the touch's phase, so the order has to be that of the
    // enumerators, starting at 0; a new phase needs its name here.
    static constexpr std::string_view k_Phases[] = {"Began", "Moved", "Stationary", "Ended"};
    return Format("{0}, {1}, {2}, {3}, {4}", Of(touch.Position), Of(touch.Delta), Of(touch.Position), touch.Pressure,
                  k_Phases[static_cast<std::size_t>(touch.Phase)]);
}

// With no touches the result is an empty string, so the Touches row is blank while the count
// beside it reads 0.
std::string DebuggerInfo::InputItem::GetTouchesString(std::span<const Touch> touches)
{
    return Joined(touches, GetTouchString);
}

void DebuggerInfo::InputItem::DrawSwitches()
{
    // This machine has no compass, gyroscope or location service to switch: the buttons are shown, and do nothing.
    Gui::BeginHorizontal();
    // Whether the button was pressed is dropped explicitly.
    std::ignore = Gui::Button("Enable", Gui::Height(30));
    std::ignore = Gui::Button("Disable", Gui::Height(30));
    Gui::EndHorizontal();
}

// The order of the calls is the order on the page. All sections share the scroll view that Draw
// has opened around this method.
void DebuggerInfo::InputItem::OnDrawScrollable()
{
    DrawSection(SectionOf("<b>Input Acceleration Information</b>"));
    // The devices that can be switched have their buttons above their rows.
    for (const std::string_view heading : {k_Compass, k_Gyroscope, k_Location})
    {
        // Does what DrawSection does, step by step, because that method leaves no place for the
        // buttons between opening the box and its first row.
        Gui::Label(heading);
        Gui::BeginVertical(Gui::Style::Box);
        DrawSwitches();
        for (const Row& row : SectionOf(heading).Rows)
            DrawItem(row.Label, row.Value());
        Gui::EndVertical();
    }
    DrawSection(SectionOf("<b>Input Summary Information</b>"));
    DrawSection(SectionOf("<b>Input Touch Information</b>"));
}

std::string DebuggerInfo::OtherItem::GetTimeScaleDescription(float scale)
{
    if (scale <= 0)
        return "Pause";
    if (scale < 1)
        return "Slower";
    if (scale > 1)
        return "Faster";
    // Left for a scale of exactly 1; even 1.001 already reads Faster.
    return "Normal";
}

// The only section here that changes something. It is drawn by hand because its controls do not
// fit a table of labels and texts.
void DebuggerInfo::OtherItem::DrawQuality()
{
    // Built at the first draw and kept for the run, so the names are not copied in each pass.
    // Levels added or renamed later would not show in the grid.
    static const std::vector<std::string> s_Names = [] {
        std::vector<std::string> names;
        for (const Quality::Level& level : Quality::Levels())
            names.push_back(level.Name);
        return names;
    }();
    Gui::Label("<b>Quality Level</b>");
    Gui::BeginVertical(Gui::Style::Box);
    DrawItem("Current Quality Level:", Level().Name);
    // The toggle returns its new state, which has to be stored or a click would be lost. It comes
    // before the grid, so the choice below already uses it.
    ApplyExpensiveChanges_ = Gui::Toggle(ApplyExpensiveChanges_, "Apply expensive changes on quality level change.");
    // Given the current level, the grid hands back the same index unless another is picked.
    const int chosen = Gui::SelectionGrid(Quality::Current(), s_Names, 3, {}, Gui::Style::Toggle);
    // Without this test the level would be set again in every pass, not just when the choice
    // changes.
    if (chosen != Quality::Current())
        Quality::SetCurrent(chosen, ApplyExpensiveChanges_);
    Gui::EndVertical();
}

// DrawQuality comes before the rendering and shadow sections, whose rows ask for the level anew,
// so they read whatever level is in force after a choice made in the same pass.
void DebuggerInfo::OtherItem::OnDrawScrollable()
{
    DrawSection(SectionOf("<b>Scene Information</b>"));
    DrawSection(SectionOf("<b>Path Information</b>"));
    DrawSection(SectionOf("<b>Time Information</b>"));
    DrawQuality();
    DrawSection(SectionOf("<b>Rendering Information</b>"));
    DrawSection(SectionOf("<b>Shadows Information</b>"));
    DrawSection(SectionOf("<b>Other Information</b>"));
    DrawSection(SectionOf("<b>Web Player Information</b>"));
}

} // namespace TqGame::AOT::Debugger
