// ImGuiLayer: ImGui's context fed from engine::Input, its draw lists turned into draws.
#include "engine/imgui/ImGuiLayer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/Log.h"
#include "engine/application/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Points at the layer constructed last. The constructor sets it and the destructor clears it only
// if it still names that layer, so destroying a replaced layer leaves its successor current.
ImGuiLayer* g_current = nullptr;

// ImGui's key slots hold our key codes; the map names the ones it acts on.
void MapKeys(ImGuiIO& io) {
    const std::array<std::pair<ImGuiKey, KeyCode>, 22> keys = {{
        {ImGuiKey_Tab, KeyCode::Tab},           {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
        {ImGuiKey_RightArrow, KeyCode::RightArrow}, {ImGuiKey_UpArrow, KeyCode::UpArrow},
        {ImGuiKey_DownArrow, KeyCode::DownArrow}, {ImGuiKey_PageUp, KeyCode::PageUp},
        {ImGuiKey_PageDown, KeyCode::PageDown}, {ImGuiKey_Home, KeyCode::Home},
        {ImGuiKey_End, KeyCode::End},           {ImGuiKey_Insert, KeyCode::Insert},
        {ImGuiKey_Delete, KeyCode::Delete},     {ImGuiKey_Backspace, KeyCode::Backspace},
        {ImGuiKey_Space, KeyCode::Space},       {ImGuiKey_Enter, KeyCode::Return},
        {ImGuiKey_Escape, KeyCode::Escape},     {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
        {ImGuiKey_A, KeyCode::A},               {ImGuiKey_C, KeyCode::C},
        {ImGuiKey_V, KeyCode::V},               {ImGuiKey_X, KeyCode::X},
        {ImGuiKey_Y, KeyCode::Y},               {ImGuiKey_Z, KeyCode::Z},
    }};
    // KeyMap is filled with KeyCode values, so KeysDown must be indexed by KeyCode too, as
    // FeedInput does. A key absent from this table still has its slot filled, but ImGui's own
    // navigation and editing shortcuts do not look at it.
    for (const auto& [imguiKey, code] : keys) io.KeyMap[imguiKey] = static_cast<int>(code);
}

// Our mouse buttons (0 left, 1 right, 2 middle) are ImGui's.
constexpr int kMouseButtons = 3;

} // namespace

ImGuiLayer::ImGuiLayer() {
    // Checks that the ImGui headers compiled here agree with the linked library on version and
    // struct sizes.
    IMGUI_CHECKVERSION();
    m_context = ImGui::CreateContext();
    // CreateContext makes the new context current only when there was none, so a second layer has
    // to select its own before touching GetIO.
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written beside the game: no window positions, no log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "vurn";
    io.BackendRendererName = "vurn";
    // Lets ImGui put more than 65536 vertices in one list while keeping 16-bit indices. Each
    // command then carries a VtxOffset, which Record must add to the submesh's base vertex.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    MapKeys(io);
    ImGui::StyleColorsDark();

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Builds the atlas if needed and hands out its pixels, four bytes each. The memory stays the
    // atlas's own, so it is copied here and not freed.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    m_font = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32, false);
    m_font->SetName("ImGui font atlas");
    // Row for row: ImGui's v runs down its atlas as ours runs up a texture,
    // so its uv read the atlas as it made it.
    std::vector<Color> colors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Pixel i starts at byte i * 4: pixel 3 reads bytes 12 to 15, and a byte of 255 becomes 1.0.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const unsigned char* p = pixels + i * 4;
        colors[i] = Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
    (void)m_font->SetPixels(colors);
    m_font->Apply(false);
    // The id is stored as an untyped pointer, so it must be cast to Texture* first: Record casts
    // it back to exactly that type. Any other texture passed to ImGui as an id needs the same
    // cast.
    io.Fonts->SetTexID(static_cast<Texture*>(m_font.get()));

    // Without the shader the material stays null. Frames still take input and run the drawers, but
    // Record returns before adding any draw.
    if (Shader* shader = Shader::Find("ImGui")) m_material = std::make_unique<Material>(shader);
    m_mesh = std::make_unique<Mesh>("ImGui draw lists");
    if (g_current) Log::Warning("ImGuiLayer: a second layer replaces the first");
    g_current = this;
}

ImGuiLayer::~ImGuiLayer() {
    // The overlay hook holds a plain pointer to the layer, so it is cleared before the layer goes,
    // and only if it is this one.
    if (RenderPipeline::immediateOverlay() == this) RenderPipeline::SetImmediateOverlay(nullptr);
    if (g_current == this) g_current = nullptr;
    ImGui::DestroyContext(m_context);
}

ImGuiLayer* ImGuiLayer::Current() { return g_current; }

int ImGuiLayer::AddDrawer(Drawer drawer) {
    m_drawers.push_back({m_nextId, std::move(drawer)});
    // Ids start at 1 and count up without reuse, so a stale id cannot remove a later drawer.
    // Removing an unknown id does nothing.
    return m_nextId++;
}

void ImGuiLayer::RemoveDrawer(int id) {
    std::erase_if(m_drawers, [id](const Entry& e) { return e.id == id; });
}

bool ImGuiLayer::WantsMouse() const {
    // GetIO reads whichever context is current, so this layer's is selected first. ImGui updates
    // the flag in NewFrame, so between frames the answer comes from the last one.
    ImGui::SetCurrentContext(m_context);
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::WantsKeyboard() const {
    ImGui::SetCurrentContext(m_context);
    return ImGui::GetIO().WantCaptureKeyboard;
}

// Expects the caller to have made the context current, and must run before NewFrame, which turns
// these raw states into clicks, key presses and hover.
void ImGuiLayer::FeedInput(float deltaTime, Vector2 displaySize) {
    ImGuiIO& io = ImGui::GetIO();
    const float width = std::max(displaySize.x, 1.0f);
    const float height = std::max(displaySize.y, 1.0f);
    io.DisplaySize = ImVec2(width, height);
    // ImGui requires a positive time step, so a zero or negative delta is replaced by a sixtieth
    // of a second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    // Our pointer counts from the bottom left, ImGui's from the top left.
    const Vector2 mouse = Input::mousePosition();
    // With a height of 720, a pointer at y 700 from the bottom becomes 20 from the top. -FLT_MAX
    // is ImGui's mark for no mouse, so nothing is hovered.
    io.MousePos = Input::mousePresent() ? ImVec2(mouse.x, height - mouse.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    // The button-down test is added so that a press already released again by this frame still
    // counts as held for one frame.
    for (int b = 0; b < kMouseButtons; ++b) io.MouseDown[b] = Input::GetMouseButton(b) || Input::GetMouseButtonDown(b);
    const Vector2 wheel = Input::mouseScrollDelta();
    io.MouseWheel = wheel.y;
    io.MouseWheelH = wheel.x;
    constexpr int slots = static_cast<int>(sizeof(io.KeysDown) / sizeof(io.KeysDown[0]));
    // Bounded by the smaller of the two ranges, so neither ImGui's array nor the key codes are
    // overrun.
    for (int k = 0; k < std::min(slots, kKeyCodeLimit); ++k) io.KeysDown[k] = Input::GetKey(static_cast<KeyCode>(k));
    io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    io.KeyAlt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    io.KeySuper = Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
    // Typed text, less the control characters the key slots already give.
    for (char c : Input::inputString())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) io.AddInputCharacter(static_cast<unsigned char>(c));
}

void ImGuiLayer::Frame(float deltaTime, Vector2 displaySize, CommandBuffer& buffer) {
    ImGui::SetCurrentContext(m_context);
    FeedInput(deltaTime, displaySize);
    ImGui::NewFrame();
    // A copy: a drawer may add or remove drawers.
    const std::vector<Entry> drawers = m_drawers;
    // Because the copy is walked, a drawer removed during the frame may still be called in it, and
    // one added waits for the next. What a drawer captures must therefore outlive the frame.
    for (const Entry& entry : drawers) entry.drawer();
    ImGui::Render();
    // The draw data belongs to ImGui and holds only until the next NewFrame, so it is recorded
    // straight away.
    if (const ImDrawData* data = ImGui::GetDrawData()) Record(*data, buffer);
}

void ImGuiLayer::DrawOverlay(CommandBuffer& buffer) {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    buffer.SetRenderTarget(nullptr);
    buffer.SetViewport(Rect(0.0f, 0.0f, width, height));
    Frame(Time::unscaledDeltaTime(), Vector2(width, height), buffer);
}

// Packs every list into one shared mesh, sized up front for the totals, with one submesh per ImGui
// command. The draws are appended in ImGui's order, which is back to front.
void ImGuiLayer::Record(const ImDrawData& data, CommandBuffer& buffer) {
    if (!m_material || data.TotalVtxCount <= 0 || data.TotalIdxCount <= 0) return;
    static_assert(sizeof(ImDrawIdx) == 2, "the index buffer is 16-bit");
    const VertexAttributeDescriptor layout[] = {
        {VertexAttribute::Position, VertexAttributeFormat::Float32, 2, 0},
        {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2, 0},
        {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4, 0},
    };
    // Two floats, two floats and four bytes make 8 + 8 + 4 = 20, matching the layout above, so
    // ImGui's vertices are uploaded without conversion.
    static_assert(sizeof(ImDrawVert) == 20, "position, uv and colour, packed");
    if (!m_mesh->SetVertexBufferParams(data.TotalVtxCount, layout).Ok()) return;
    if (!m_mesh->SetIndexBufferParams(data.TotalIdxCount, IndexFormat::UInt16).Ok()) return;
    int commandCount = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) commandCount += data.CmdLists[l]->CmdBuffer.Size;
    m_mesh->SetSubMeshCount(std::max(commandCount, 1));

    const float height = data.DisplaySize.y;
    const int screenId = Shader::PropertyToID("_ScreenSize");
    const int mainTexId = Shader::PropertyToID("_MainTex");
    // Where the current list begins in the shared buffers. After a first list of 100 vertices and
    // 150 indices, the second's commands start at index 150 + IdxOffset with base vertex 100 +
    // VtxOffset.
    int vertexStart = 0;
    int indexStart = 0;
    int subMesh = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        (void)m_mesh->SetVertexBufferData(std::span<const ImDrawVert>(list.VtxBuffer.Data, list.VtxBuffer.Size), 0,
                                          vertexStart, list.VtxBuffer.Size);
        (void)m_mesh->SetIndexBufferData(std::span<const std::uint16_t>(list.IdxBuffer.Data, list.IdxBuffer.Size), 0,
                                         indexStart, list.IdxBuffer.Size);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Counted before the skips below, so submesh numbers keep step with the commands; a
            // skipped command leaves its submesh undrawn.
            const int sub = subMesh++;
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // Clip rectangles are in ImGui's display space; subtracting DisplayPos makes them
            // relative to the target's top left corner.
            const ImVec4 clip(cmd.ClipRect.x - data.DisplayPos.x, cmd.ClipRect.y - data.DisplayPos.y,
                              cmd.ClipRect.z - data.DisplayPos.x, cmd.ClipRect.w - data.DisplayPos.y);
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            (void)m_mesh->SetSubMesh(sub,
                                     SubMeshDescriptor(indexStart + static_cast<int>(cmd.IdxOffset),
                                                       static_cast<int>(cmd.ElemCount), MeshTopology::Triangles,
                                                       vertexStart + static_cast<int>(cmd.VtxOffset)),
                                     MeshUpdateFlags::DontValidateIndices);
            DrawCommand draw;
            draw.mesh = Handle<Mesh>(m_mesh.get());
            draw.subMesh = sub;
            draw.material = Handle<Material>(m_material.get());
            draw.pass = 0;
            draw.matrices.push_back(Matrix4x4::identity);
            draw.properties.Set(screenId, Vector4(data.DisplaySize.x, data.DisplaySize.y, 0.0f, 0.0f));
            draw.properties.Set(mainTexId, Handle<Texture>(static_cast<Texture*>(cmd.GetTexID())));
            draw.scissor = true;
            // Whole pixels that cover the clip rectangle, from the bottom left.
            const int x0 = static_cast<int>(clip.x);
            const int y0 = static_cast<int>(clip.y);
            const int x1 = static_cast<int>(std::ceil(clip.z));
            const int y1 = static_cast<int>(std::ceil(clip.w));
            // The scissor's origin is the rectangle's lower edge, hence the flip with y1. For
            // height 720, a clip from (10.4, 20.6) to (50.2, 100.1) widens to 10..51 by 20..101
            // and gives x 10, y 619, width 41, height 81.
            draw.scissorRect = RectInt(x0, static_cast<int>(height) - y1, x1 - x0, y1 - y0);
            buffer.AddDraw(std::move(draw));
        }
        // Advanced only after all the list's commands, since their offsets count from the list's
        // own start.
        vertexStart += list.VtxBuffer.Size;
        indexStart += list.IdxBuffer.Size;
    }
}

} // namespace engine
