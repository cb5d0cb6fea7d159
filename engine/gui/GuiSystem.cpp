/*
 * Runs the immediate GUI on Dear ImGui: engine input goes in, components draw, and ImGui's draw
 * lists become one mesh on the screen. The first component added creates the context and hooks
 * Pass into the Gui phase and DestroyContext into shutdown; fonts, geometry and components are
 * shared through s_State. A pass has a fixed order: rebuild the atlas if needed, feed input, open
 * ImGui's frame, let the components draw, close the frame, render. Fonts and characters missed
 * while drawing are only noted and made before the next pass, since the atlas is locked within a
 * frame.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiComponent.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <imgui.h>
#include <imgui_freetype.h>

#include <bitset>
#include <map>
#include <set>

namespace Engine
{
namespace
{

const PropertyId k_MainTex = "_MainTex";

/// Fonts are made in whole pixels, so that a scale slider does not make a new one at every step.
struct FontKey
{
    // Stays valid as an index because Files only grows until the whole state is reset.
    std::size_t File = 0; ///< Of State::Files.
    int Pixels = 0;
    bool Bold = false;

    auto operator<=>(const FontKey&) const = default;
};

struct FontFile
{
    std::string Path;
    Bytes Data; ///< Read as the atlas is first built with it.
};

/// The context of the running GUI. It exists while any GuiComponent has run in this runtime.
struct State
{
    ImGuiContext* Context = nullptr;
    std::vector<GuiComponent*> Components; ///< Null where one left during a pass.
    bool Passing = false;

    std::vector<FontFile> Files; ///< Every font file asked for in this run, the built-in one first.
    std::map<FontKey, ImFont*> Fonts;
    std::vector<FontKey> Wanted; ///< Asked for in the latest pass.
    // Characters that are built or already asked for, by code point. Need sets the bit at once, so
    // each is noted only once.
    std::bitset<0x10000> Loaded;
    std::set<ImWchar> Glyphs;    ///< Beyond Latin-1.
    std::vector<ImWchar> Ranges; ///< Pairs of first and last, ending in 0; the atlas reads them as it builds.
    bool AtlasChanged = true;

    std::shared_ptr<Texture> Atlas;
    std::shared_ptr<Mesh> Geometry;
    std::shared_ptr<Material> Surface;
    std::shared_ptr<ShaderValues> Values = std::make_shared<ShaderValues>();
    MeshData Data;
    std::vector<Texture*> Textures; ///< Of the sub-meshes of Data.
    std::string Clipboard;
};

State s_State;

// The keys ImGui's text inputs use for moving, editing and shortcuts. Typed characters do not
// depend on this table; FeedInput passes them on as text.
constexpr std::pair<Key, ImGuiKey> k_Keys[] = {
    {Key::Tab, ImGuiKey_Tab},
    {Key::Left, ImGuiKey_LeftArrow},
    {Key::Right, ImGuiKey_RightArrow},
    {Key::Up, ImGuiKey_UpArrow},
    {Key::Down, ImGuiKey_DownArrow},
    {Key::Home, ImGuiKey_Home},
    {Key::End, ImGuiKey_End},
    {Key::Delete, ImGuiKey_Delete},
    {Key::Backspace, ImGuiKey_Backspace},
    {Key::Enter, ImGuiKey_Enter},
    {Key::Escape, ImGuiKey_Escape},
    {Key::A, ImGuiKey_A},
    {Key::C, ImGuiKey_C},
    {Key::V, ImGuiKey_V},
    {Key::X, ImGuiKey_X},
};

const char* GetClipboard(void* /*user*/)
{
    // ImGui receives only a pointer, so the text has to outlive this call.
    s_State.Clipboard = Input::Clipboard();
    return s_State.Clipboard.c_str();
}

void SetClipboard(void* /*user*/, const char* text)
{
    Input::SetClipboard(text);
}

void CreateContext()
{
    IMGUI_CHECKVERSION();
    s_State.Context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Render adds each command's VtxOffset, so a draw list may hold more vertices than a 16-bit
    // index can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.GetClipboardTextFn = GetClipboard;
    io.SetClipboardTextFn = SetClipboard;
    // KeyMap tells ImGui where in KeysDown to look for each of its keys. The place is the engine's
    // own key value, so FeedInput must write to the same one.
    for (const auto& [key, imgui] : k_Keys)
        io.KeyMap[imgui] = static_cast<int>(key);
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    // These bits must match the fixed ranges in BuildAtlas; otherwise Has would report characters
    // that are never built, and Need would not ask for them.
    for (std::uint32_t c = 0x20; c < 0x100; ++c)
        s_State.Loaded.set(c);
    s_State.Loaded.set(0xFFFD);
}

void DestroyContext()
{
    if (!s_State.Context)
        return;
    // The context goes first, while the font bytes its atlas points to are still held by Files.
    // The reset then empties Components too, so a component disabled later is simply not found by
    // Remove.
    ImGui::DestroyContext(s_State.Context);
    s_State = {};
    GuiSystem::SkipFrame();
}

/// The file's bytes. One that cannot be read is logged once and replaced by the built-in font.
Bytes& FontData(std::size_t file)
{
    FontFile& font = s_State.Files[file];
    if (font.Data.empty() && !Log::Guard([&] { font.Data = File::ReadAll(font.Path); }))
        font.Data = File::ReadAll(TQ_DEFAULT_FONT);
    return font.Data;
}

/// The index of the font file that texts are drawn with now.
std::size_t CurrentFile()
{
    // The built-in font must take index 0, which is what an empty path returns below.
    if (s_State.Files.empty())
        s_State.Files.push_back({TQ_DEFAULT_FONT, {}});
    const std::string& path = Gui::FontFile();
    if (path.empty())
        return 0;
    const auto found = std::ranges::find(s_State.Files, path, &FontFile::Path);
    if (found != s_State.Files.end())
        return static_cast<std::size_t>(found - s_State.Files.begin());
    s_State.Files.push_back({path, {}});
    return s_State.Files.size() - 1;
}

// Remakes the atlas from Wanted alone, so sizes the latest pass did not use are dropped. Clear
// destroys the ImFont objects, so pointers returned by Font earlier are dead afterwards and Fonts
// is emptied with them.
void BuildAtlas()
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    s_State.Fonts.clear();

    s_State.Ranges.clear();
    // Two pairs: 0x20 to 0xFF, and 0xFFFD alone. With 0x416 noted as well, the finished list is
    // 0x20, 0xFF, 0xFFFD, 0xFFFD, 0x416, 0x416, 0.
    for (const ImWchar c : {0x20, 0xFF, 0xFFFD, 0xFFFD})
        s_State.Ranges.push_back(c);
    for (const ImWchar c : s_State.Glyphs)
    {
        s_State.Ranges.push_back(c);
        s_State.Ranges.push_back(c);
    }
    s_State.Ranges.push_back(0);

    // Before the first pass nothing has been asked for, yet ImGui needs a font to open a frame.
    if (s_State.Wanted.empty())
        s_State.Wanted.push_back({CurrentFile(), static_cast<int>(Gui::k_FontSize), false});
    for (const FontKey& key : s_State.Wanted)
    {
        ImFontConfig config;
        // The bytes belong to Files; an atlas that owned them would free them itself.
        config.FontDataOwnedByAtlas = false;
        config.FontBuilderFlags = key.Bold ? ImGuiFreeTypeBuilderFlags_Bold : 0;
        config.OversampleH = config.OversampleV = 1;
        Bytes& data = FontData(key.File);
        s_State.Fonts[key] = atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()),
                                                        static_cast<float>(key.Pixels), &config, s_State.Ranges.data());
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The atlas is actually built here, so the font bytes and Ranges must stay unchanged up to
    // this call.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    s_State.Atlas = std::make_shared<Texture>(Int2(width, height));
    s_State.Atlas->SetName("Gui Glyphs");
    s_State.Atlas->SetPixels(
        std::span(reinterpret_cast<const std::byte*>(pixels), static_cast<std::size_t>(width) * height * 4));
    atlas.ClearTexData();
    // This pointer comes back as the TextureId of draw commands. It does not own the texture;
    // s_State.Atlas keeps it alive.
    atlas.TexID = s_State.Atlas.get();
    s_State.AtlasChanged = false;
}

void FeedInput()
{
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 screen = Screen::Size();
    io.DisplaySize = {screen.x, screen.y};
    // ImGui requires a time step above zero, which a frame without elapsed time would not give.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);

    const std::span<const Touch> touches = Input::Touches();
    Vector2 pointer = Input::MousePosition();
    bool down = Input::IsDown(MouseButton::Left);
    // The first touch takes the place of the mouse. One that has just ended still gives its
    // position, with the button up, so the release lands where the finger left.
    if (!touches.empty())
    {
        pointer = touches.front().Position;
        down = touches.front().Phase != TouchPhase::Ended;
    }
    // Input counts y from the bottom and ImGui from the top: on a screen 1080 high, y 1000 becomes
    // 80.
    io.MousePos = {pointer.x, screen.y - pointer.y};
    io.MouseDown[0] = down;
    io.MouseDown[1] = Input::IsDown(MouseButton::Right);
    io.MouseDown[2] = Input::IsDown(MouseButton::Middle);
    io.MouseWheel = Input::WheelDelta().y;
    io.MouseWheelH = Input::WheelDelta().x;

    for (const auto& [key, imgui] : k_Keys)
        io.KeysDown[static_cast<int>(key)] = Input::IsDown(key);
    io.KeyCtrl = Input::IsDown(Key::Control);
    io.KeyShift = Input::IsDown(Key::Shift);
    for (const InputEvent& event : Input::Events())
    {
        if (const auto* typed = std::get_if<TextTyped>(&event))
            io.AddInputCharactersUTF8(typed->Text.c_str());
    }
}

void Render()
{
    ImGui::Render();
    const ImDrawData& drawn = *ImGui::GetDrawData();
    // Without a graphics device the pass still runs and ImGui's frame is still finished; only the
    // drawing is left out.
    if (!GraphicsDevice::Exists() || drawn.TotalVtxCount == 0)
        return;
    RenderTarget& target = GraphicsDevice::Current().ScreenTarget();
    const Vector2 size = target.Size();

    MeshData& data = s_State.Data;
    const auto clear = [](auto&... lists) { (lists.clear(), ...); };
    clear(data.Positions, data.Colors, data.Uv0, data.Uv1, data.Uv2, data.Indices, data.SubMeshes);
    std::vector<Texture*>& textures = s_State.Textures;
    textures.clear();
    for (int list = 0; list < drawn.CmdListsCount; ++list)
    {
        const ImDrawList& commands = *drawn.CmdLists[list];
        // All lists share one mesh, so each list's indices are shifted by the vertices that came
        // before it.
        const auto base = static_cast<std::uint32_t>(data.Positions.size());
        for (const ImDrawVert& vertex : commands.VtxBuffer)
        {
            data.Positions.emplace_back(vertex.pos.x, size.y - vertex.pos.y, 0);
            // ImGui packs red in the lowest byte: 0x80FF0000 is red 0, green 0, blue 255, alpha
            // 128.
            data.Colors.emplace_back(vertex.col & 0xFF, (vertex.col >> 8) & 0xFF, (vertex.col >> 16) & 0xFF,
                                     vertex.col >> 24);
            data.Uv0.emplace_back(vertex.uv.x, vertex.uv.y);
        }
        data.Uv1.resize(data.Positions.size());
        data.Uv2.resize(data.Positions.size(), Vector4(1, 0, 0, 0));
        for (const ImDrawCmd& command : commands.CmdBuffer)
        {
            if (command.UserCallback || command.ElemCount == 0)
                continue;
            auto* texture = static_cast<Texture*>(command.TextureId);
            // Neighbouring commands with the same texture share a sub-mesh, even across lists,
            // while draw order is kept: textures A, A, B, A give three sub-meshes.
            if (textures.empty() || textures.back() != texture)
            {
                textures.push_back(texture);
                data.SubMeshes.push_back({static_cast<std::uint32_t>(data.Indices.size()), 0});
            }
            // Every vertex belongs to one command, so the command's clip travels in its vertices.
            const Vector4 clip(command.ClipRect.x, size.y - command.ClipRect.w, command.ClipRect.z,
                               size.y - command.ClipRect.y);
            // The clip is left, bottom, right, top. On a target 600 high, ImGui's (10, 20, 110,
            // 70) becomes (10, 530, 110, 580).
            for (unsigned int i = 0; i < command.ElemCount; ++i)
            {
                const std::uint32_t vertex = base + command.VtxOffset + commands.IdxBuffer[command.IdxOffset + i];
                data.Uv1[vertex] = clip;
                data.Indices.push_back(vertex);
            }
            data.SubMeshes.back().IndexCount += command.ElemCount;
        }
    }
    // Vertices can exist although every command was skipped.
    if (data.Indices.empty())
        return;
    if (!s_State.Geometry)
    {
        s_State.Geometry = std::make_shared<Mesh>();
        s_State.Geometry->SetName("Gui Geometry");
        s_State.Surface = Resources::Load<Material>("engine/materials/Canvas.material.json");
    }
    s_State.Geometry->SetData(data);
    // Maps the target's pixels, counted from the bottom left, straight to the view, as the flipped
    // positions above need.
    Graphics::SetView(target, glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
    for (std::size_t index = 0; index < textures.size(); ++index)
    {
        // ImGui carries textures as raw pointers, so a texture drawn through it must be owned by a
        // shared_ptr.
        s_State.Values->Set(k_MainTex, std::static_pointer_cast<Texture>(textures[index]->shared_from_this()));
        Graphics::DrawNow({.Geometry = s_State.Geometry,
                           .Surface = s_State.Surface,
                           .SubMeshIndex = index,
                           .Values = s_State.Values});
    }
    s_State.Values->Clear();
}

void Pass()
{
    // Holds for an empty list too. ImGui's frame is not opened then, and no input is fed to it.
    if (std::ranges::all_of(s_State.Components, [](GuiComponent* c) { return c == nullptr; }))
        return GuiSystem::SkipFrame();
    ImGui::SetCurrentContext(s_State.Context);
    if (s_State.AtlasChanged || !s_State.Atlas)
        BuildAtlas();
    // Cleared only after BuildAtlas has read it; the components now fill it afresh through Font.
    s_State.Wanted.clear();
    FeedInput();
    ImGui::NewFrame();

    const bool wasTyping = ImGui::GetIO().WantTextInput;
    s_State.Passing = true;
    // Goes by index and reads the size anew, because OnGui may enable another component, which can
    // move the vector's storage. The newcomer draws in this same pass.
    for (std::size_t index = 0; index < s_State.Components.size(); ++index)
    {
        GuiComponent* component = s_State.Components[index];
        if (!component)
            continue;
        GuiSystem::BeginPass();
        // An exception from one component ends only its own drawing: EndPass still runs, and the
        // next component gets its turn.
        Log::Guard([&] { GuiSystem::Draw(*component); });
        GuiSystem::EndPass();
    }
    s_State.Passing = false;
    std::erase(s_State.Components, nullptr);

    ImGui::EndFrame();
    Render();
    if (ImGui::GetIO().WantTextInput != wasTyping)
        Input::SetTextInput(ImGui::GetIO().WantTextInput);
}

} // namespace

void GuiSystem::Add(GuiComponent& component)
{
    if (!s_State.Context)
    {
        CreateContext();
        FrameLoop::On(Phase::Gui).Add(&Pass);
        FrameLoop::OnShutdown().Add(&DestroyContext);
    }
    s_State.Components.push_back(&component);
}

void GuiSystem::Remove(GuiComponent& component)
{
    const auto found = std::ranges::find(s_State.Components, &component);
    if (found == s_State.Components.end())
        return;
    // Erasing during the pass would shift the later components and make the loop skip one. Pass
    // erases the empty places once its loop is done.
    if (s_State.Passing)
        *found = nullptr;
    else
        s_State.Components.erase(found);
}

ImFont* GuiSystem::Font(float pixels, bool bold)
{
    // Rounded to whole pixels and at least 1: 15.6 asks for 16, and 0.3 for 1.
    const FontKey key{CurrentFile(), std::max(1, static_cast<int>(std::lround(pixels))), bold};
    // Noted even if the font exists, since a rebuild keeps only what is in Wanted.
    if (std::ranges::find(s_State.Wanted, key) == s_State.Wanted.end())
        s_State.Wanted.push_back(key);
    if (const auto found = s_State.Fonts.find(key); found != s_State.Fonts.end())
        return found->second;
    s_State.AtlasChanged = true;
    // Until the next pass makes it, the nearest one stands in, drawn at the size asked for.
    ImFont* nearest = ImGui::GetFont();
    int distance = std::numeric_limits<int>::max();
    for (const auto& [made, font] : s_State.Fonts)
    {
        // Size counts per pixel, weight as one pixel, and another file as 1000. For regular 20,
        // bold 20 (distance 1) beats regular 18 (distance 2) of the same file.
        const int d =
            std::abs(made.Pixels - key.Pixels) + (made.Bold != bold ? 1 : 0) + (made.File != key.File ? 1000 : 0);
        if (d < distance)
            std::tie(distance, nearest) = std::tie(d, font);
    }
    return nearest;
}

void GuiSystem::Need(std::uint32_t codepoint)
{
    // Code points from 0x10000 up lie outside the bitset and are ignored, so Has stays false for
    // them.
    if (codepoint >= s_State.Loaded.size() || s_State.Loaded.test(codepoint))
        return;
    s_State.Loaded.set(codepoint);
    s_State.Glyphs.insert(static_cast<ImWchar>(codepoint));
    s_State.AtlasChanged = true;
}

bool GuiSystem::Has(std::uint32_t codepoint)
{
    // True from the moment Need notes the character, which is before the next pass builds its
    // glyph.
    return codepoint < s_State.Loaded.size() && s_State.Loaded.test(codepoint);
}

bool GuiSystem::Passing()
{
    return s_State.Passing;
}

float GuiSystem::ScreenHeight()
{
    return static_cast<float>(Screen::Height());
}

void GuiSystem::Draw(GuiComponent& component)
{
    // OnGui is protected, and GuiSystem is the friend that may call it; Pass therefore goes
    // through here.
    component.OnGui();
}

void GuiComponent::OnEnable()
{
    GuiSystem::Add(*this);
}

void GuiComponent::OnDisable()
{
    GuiSystem::Remove(*this);
}

} // namespace Engine
