/*
 * Turns the scene's widgets, its world labels and a HudFrame into one ImGui frame, then draws that
 * frame with OpenGL. Init comes first, with a GL context current; after that each frame calls
 * Build, which returns the veil, and later Render, so the world can be drawn with the veil between
 * the two. Build records into ImGui's background list from back to front: labels, crosshair,
 * widgets. FillRect leaves small rectangles in that list, but puts the triangles of big ones in
 * the renderer's own buffers and a callback in the list, which DrawPlainFill answers while ImGui
 * replays it. Those buffers must stay untouched from Build until Render is done.
 */
#include "desktop/HudRenderer.h"

// Must come before the GL header, which declares callable function prototypes when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "desktop/Controls.h"
#include "desktop/HudLayout.h"
#include "desktop/TextMarkup.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Scene.h"

namespace desktop {

namespace {

// Tried in order by Init; the first path that exists is used and the rest are ignored.
const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
// Pixel heights the two fonts are loaded at. FontFor picks between them and ImGui scales the
// glyphs to the size asked for.
constexpr float kSmallFontPixels = 20.0f;
constexpr float kLargeFontPixels = 48.0f;
// Fills covering at least this share of the window take the plain-fill path;
// smaller ones are not worth the two state changes around it.
constexpr float kPlainFillShare = 1.0f / 512.0f;

// ImGui's own vertex stage, and its colour without the texture: its solid
// fills sample a white texel, so the result is the same colour.
const char* kFillVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition.xy, 0, 1);
}
)";
const char* kFillFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns the shader, which the caller must delete, or 0 when compiling fails; the failed shader
// is already deleted by then.
unsigned CompileFill(GLenum type, const char* source) {
  unsigned sh = glCreateShader(type);
  glShaderSource(sh, 1, &source, nullptr);
  glCompileShader(sh);
  int ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

ImU32 ToImColor(const eng::Color& c, float alpha = 1.0f) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha));
}

eng::Color Scaled(const eng::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

eng::Color Lighter(const eng::Color& c, float t) {
  return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

// Weighted brightness from 0 to 1, with green counting most; the weights add up to 1, so white
// gives 1. It decides between dark and white button labels.
float Luminance(const eng::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

ImVec2 V(glm::vec2 v) { return {v.x, v.y}; }

// One piece of laid-out text: a word or a space in one colour.
struct Piece {
  std::string text;
  eng::Color color;
  // Measured at the size the text is drawn with, so layout and drawing advance by the same amount.
  float width;
  // A run of spaces or tabs: it moves the pen but is not drawn, and it is dropped around a wrap.
  bool space;
};

// Draws markup text centred in the rectangle, wrapping at word boundaries.
void DrawRichText(ImDrawList* dl, ImFont* font, float size, glm::vec2 min, glm::vec2 max, std::string_view text,
                  const eng::Color& base, float alpha, bool shadow) {
  if (text.empty() || size <= 0.5f) return;
  // At least one font size wide, so a very narrow rectangle still has a positive width to wrap
  // against.
  float maxWidth = std::max(max.x - min.x, size);
  // Starts with one empty line so that back() is valid from the first piece on. Lines and widths
  // grow together: widths[l] is the sum of the piece widths in lines[l].
  std::vector<std::vector<Piece>> lines(1);
  std::vector<float> widths(1, 0.0f);
  auto measure = [&](const std::string& s) { return font->CalcTextSizeA(size, FLT_MAX, 0.0f, s.c_str()).x; };
  for (const TextRun& run : ParseMarkup(text, base)) {
    size_t i = 0;
    while (i < run.text.size()) {
      char c = run.text[i];
      if (c == '\n') {
        lines.emplace_back();
        widths.push_back(0.0f);
        ++i;
        continue;
      }
      bool space = c == ' ' || c == '\t';
      // The character at i matches its own class, so j moves at least one step and the outer loop
      // always advances.
      size_t j = i;
      while (j < run.text.size() && run.text[j] != '\n' && ((run.text[j] == ' ' || run.text[j] == '\t') == space)) ++j;
      std::string word = run.text.substr(i, j - i);
      float w = measure(word);
      // Wraps only when the line already has some width, so a word wider than the rectangle gets a
      // line to itself and sticks out, rather than wrapping without end. With a limit of 100, a
      // line of 80 that ends in a space of 5 and a word of 30, the sum is 110: the line shrinks to
      // 75 and the word opens the next one.
      if (!space && widths.back() > 0.0f && widths.back() + w > maxWidth) {
        // Wrap: trailing spaces of the full line do not count.
        while (!lines.back().empty() && lines.back().back().space) {
          widths.back() -= lines.back().back().width;
          lines.back().pop_back();
        }
        lines.emplace_back();
        widths.push_back(0.0f);
      }
      // Spaces at the start of a later line are dropped, as they would push the centred text
      // sideways; on the first line they are kept.
      if (!(space && lines.back().empty() && lines.size() > 1)) {
        lines.back().push_back({word, run.color, w, space});
        widths.back() += w;
      }
      i = j;
    }
  }
  float lineHeight = size * 1.15f;
  // Centres the whole block. The last term is half of the extra 15% line spacing, which puts the
  // glyphs in the middle of their lines. For size 20 and two lines in a rectangle from 0 to 100,
  // the line height is 23 and y = 50 - 23 + 1.5 = 28.5, so the text spans 28.5 to 71.5.
  float y = 0.5f * (min.y + max.y) - 0.5f * lineHeight * static_cast<float>(lines.size()) + 0.075f * size;
  for (size_t l = 0; l < lines.size(); ++l, y += lineHeight) {
    // Each line is centred by its own width. A line wider than the rectangle starts left of it,
    // since nothing here clips.
    float x = 0.5f * (min.x + max.x) - 0.5f * widths[l];
    for (const Piece& p : lines[l]) {
      if (!p.space) {
        if (shadow)
          dl->AddText(font, size, ImVec2(x + size * 0.06f, y + size * 0.06f), IM_COL32(0, 0, 0, static_cast<int>(140 * alpha * p.color.a)),
                      p.text.c_str());
        dl->AddText(font, size, ImVec2(x, y), ToImColor(p.color, alpha), p.text.c_str());
      }
      x += p.width;
    }
  }
}

}  // namespace

HudRenderer::HudRenderer() = default;

// Needs the GL context still current. The flags and the zero handles let it undo an Init that
// stopped halfway. The scratch list goes first because it refers to shared data owned by the ImGui
// context, and the GL backend is shut down before the context it is attached to.
HudRenderer::~HudRenderer() {
  _scratch.reset();
  if (_fillVao) glDeleteVertexArrays(1, &_fillVao);
  if (_fillVbo) glDeleteBuffers(1, &_fillVbo);
  if (_fillIbo) glDeleteBuffers(1, &_fillIbo);
  if (_fillProgram) glDeleteProgram(_fillProgram);
  if (_backend) ImGui_ImplOpenGL3_Shutdown();
  if (_context) ImGui::DestroyContext();
}

bool HudRenderer::Init() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Set at once, so that the destructor frees the context even when a later step of Init fails.
  _context = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the HUD is kept between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 8.0f;
  style.WindowPadding = ImVec2(16, 14);
  for (const char* path : kFontPaths) {
    if (!eng::Files::Exists(path)) continue;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    _small = io.Fonts->AddFontFromFileTTF(path, kSmallFontPixels, &cfg);
    _large = io.Fonts->AddFontFromFileTTF(path, kLargeFontPixels, &cfg);
    break;
  }
  // Also reached when a file exists but one of the sizes did not load. Both pointers are then
  // replaced together, so neither is left null beside a loaded one.
  if (!_small || !_large) {
    eng::Log::Warning("No DejaVu Sans font found; the HUD uses ImGui's built-in font.");
    ImFontConfig cfg;
    cfg.SizePixels = 13.0f;
    _small = _large = io.Fonts->AddFontDefault(&cfg);
  }
  // Text drawn without naming a font, such as the controls window, uses this one.
  io.FontDefault = _small;
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    eng::Log::Error("ImGui's OpenGL renderer did not start.");
    return false;
  }
  _backend = true;
  if (!InitPlainFills()) {
    eng::Log::Error("The HUD's fill program did not start.");
    return false;
  }
  return true;
}

bool HudRenderer::InitPlainFills() {
  unsigned vs = CompileFill(GL_VERTEX_SHADER, kFillVertex), fs = CompileFill(GL_FRAGMENT_SHADER, kFillFragment);
  if (vs && fs) {
    _fillProgram = glCreateProgram();
    glAttachShader(_fillProgram, vs);
    glAttachShader(_fillProgram, fs);
    glLinkProgram(_fillProgram);
  }
  // The linked program no longer needs these handles: GL keeps an attached shader until the
  // program itself goes.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  int ok = 0;
  if (_fillProgram) glGetProgramiv(_fillProgram, GL_LINK_STATUS, &ok);
  // A program that failed to link stays in _fillProgram, where the destructor deletes it.
  if (!ok) return false;
  _uFillProjection = glGetUniformLocation(_fillProgram, "uProjection");
  glGenVertexArrays(1, &_fillVao);
  glGenBuffers(1, &_fillVbo);
  glGenBuffers(1, &_fillIbo);
  glBindVertexArray(_fillVao);
  glBindBuffer(GL_ARRAY_BUFFER, _fillVbo);
  // The index buffer binding is stored in the vertex array, so DrawPlainFill has to bind only the
  // vertex array. The vertex buffer is remembered through the attribute pointers set below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _fillIbo);
  glEnableVertexAttribArray(0);
  // The buffer holds ImGui's own vertices; position and colour are read from them and the texture
  // coordinate is stepped over by the stride.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  // Normalised, so the packed bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

bool HudRenderer::FoldIntoVeil(ImDrawList* dl, glm::vec2 min, glm::vec2 max, unsigned color, float rounding) {
  if (!_veilIntoWorld) return false;
  // The rectangle must cover the display to every edge; a gap of a single pixel at one side makes
  // it an ordinary fill.
  if (min.x > 0.0f || min.y > 0.0f || max.x < _display.x || max.y < _display.y) return false;
  glm::vec2 size = max - min;
  rounding = std::clamp(rounding, 0.0f, 0.5f * std::min(size.x, size.y));
  // The veil holds one shape, so a further layer can join it only with exactly the same rectangle
  // and rounding.
  if (_veil.amount > 0.0f && (_veil.min != min || _veil.max != max || _veil.rounding != rounding)) return false;
  const Veil shape{glm::vec3(0.0f), 0.0f, min, max, rounding};
  const std::vector<glm::vec4> corners = VeilCorners(shape);
  // What the HUD drew beneath takes the veil's colour, so none of it may
  // reach into a corner box, where the layer's own corner piece is drawn.
  auto clearOfCorners = [&](const ImDrawVert* v, const auto& indices, size_t count) {
    // Tests each triangle by its bounding box, which may refuse a triangle that merely passes near
    // a corner but never misses one that enters it. Touching edges do not count as overlap.
    for (size_t i = 0; i + 2 < count; i += 3) {
      glm::vec2 lo(FLT_MAX), hi(-FLT_MAX);
      for (size_t k = 0; k < 3; ++k) {
        const ImVec2& p = v[indices[i + k]].pos;
        lo = glm::min(lo, glm::vec2(p.x, p.y));
        hi = glm::max(hi, glm::vec2(p.x, p.y));
      }
      for (const glm::vec4& box : corners)
        if (lo.x < box.z && hi.x > box.x && lo.y < box.w && hi.y > box.y) return false;
    }
    return true;
  };
  // Both stores are checked, because big fills drawn earlier have their triangles in the
  // plain-fill buffers and not in ImGui's list. No state has been changed up to here, so returning
  // false leaves the caller free to draw the fill normally.
  if (!clearOfCorners(dl->VtxBuffer.Data, dl->IdxBuffer, static_cast<size_t>(dl->IdxBuffer.Size)) ||
      !clearOfCorners(_fillVertices.data(), _fillIndices, _fillIndices.size()))
    return false;
  const ImVec4 layer = ImGui::ColorConvertU32ToFloat4(color);
  const float a = layer.w;
  if (!(a > 0.0f)) return true;  // nothing to lay over
  const glm::vec3 f(layer.x, layer.y, layer.z);
  // What lies beneath takes the layer's colour as blending would give it.
  auto mixColour = [&](ImU32& col) {
    ImU32 out = col & (0xFFu << IM_COL32_A_SHIFT);
    const int shifts[] = {IM_COL32_R_SHIFT, IM_COL32_G_SHIFT, IM_COL32_B_SHIFT};
    for (int ch = 0; ch < 3; ++ch) {
      float v = static_cast<float>((col >> shifts[ch]) & 0xFF) * (1.0f - a) + f[ch] * 255.0f * a;
      out |= static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 255.0f))) << shifts[ch];
    }
    col = out;
  };
  // Must run before the corner fills below are added, since those already have the layer's own
  // colour and would be tinted twice.
  for (ImDrawVert& v : dl->VtxBuffer) mixColour(v.col);
  for (ImDrawVert& v : _fillVertices) mixColour(v.col);
  // Two layers in a row make one: what the first left, the second mixes again.
  float kept = (1.0f - _veil.amount) * (1.0f - a);
  // Sums the two layers' colours weighted by what each contributes; dividing by the joint amount
  // then gives a plain colour again. Black at 0.5 followed by white at 0.5 keeps 0.25 of the
  // world, sums to 0.5 and becomes 0.667 at amount 0.75. The test below avoids dividing by zero
  // when nothing is covered.
  glm::vec3 colour = _veil.color * _veil.amount * (1.0f - a) + f * a;
  _veil = {kept < 1.0f ? colour / (1.0f - kept) : glm::vec3(0.0f), 1.0f - kept, min, max, rounding};
  // The corners as ImGui draws them, over the world drawn there without the veil.
  for (const glm::vec4& box : corners) {
    // The full rectangle is added once per box and the clip lets just that corner through, so the
    // curve is the same as in an unfolded fill.
    dl->PushClipRect(ImVec2(box.x, box.y), ImVec2(box.z, box.w), true);
    FillRect(dl, min, max, color, rounding);
    dl->PopClipRect();
  }
  return true;
}

void HudRenderer::FillRect(ImDrawList* dl, glm::vec2 min, glm::vec2 max, unsigned color, float rounding) {
  glm::vec2 size = max - min;
  // In a 1920x1080 window the limit is 2073600 / 512 = 4050 square pixels: an 80x50 fill stays in
  // ImGui's list, while a 90x45 one takes the plain path.
  if (size.x * size.y < kPlainFillShare * _display.x * _display.y) {
    dl->AddRectFilled(V(min), V(max), color, rounding);
    return;
  }
  // Made on first use, because the shared data exists only once there is an ImGui context.
  if (!_scratch) _scratch = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  _scratch->_ResetForNewFrame();
  // The same flags give the same anti-aliased edges as drawing into the target list would.
  _scratch->Flags = dl->Flags;
  _scratch->PushClipRectFullScreen();
  _scratch->AddRectFilled(V(min), V(max), color, rounding);
  // The scratch list numbers its vertices from 0, so its indices are shifted by what is already
  // stored: after 40 vertices, index 3 becomes 43. They are kept as unsigned, which leaves room
  // for the joined buffer.
  const auto base = static_cast<unsigned>(_fillVertices.size());
  _fillVertices.insert(_fillVertices.end(), _scratch->VtxBuffer.begin(), _scratch->VtxBuffer.end());
  size_t first = _fillIndices.size();
  for (ImDrawIdx i : _scratch->IdxBuffer) _fillIndices.push_back(base + i);
  _fills.push_back({this, first, _fillIndices.size() - first});
  // The callback command records the list's current clip rectangle, so clips pushed by the caller
  // hold for this fill too. It keeps the pointer until Render, so the entry must live that long.
  dl->AddCallback(&HudRenderer::DrawPlainFill, &_fills.back());
  // DrawPlainFill changes the program and vertex array; this makes the backend restore its own
  // state before ImGui's next command.
  dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

// Must run before ImGui replays its list, since the callbacks just draw from these buffers. One
// upload serves all the fills of the frame.
void HudRenderer::UploadPlainFills() {
  if (_fills.empty()) return;
  glBindVertexArray(_fillVao);
  glBindBuffer(GL_ARRAY_BUFFER, _fillVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_fillVertices.size() * sizeof(ImDrawVert)),
               _fillVertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _fillIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_fillIndices.size() * sizeof(unsigned)),
               _fillIndices.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
}

// Runs inside ImGui's rendering, with its blending set: the same projection
// and the same scissor as ImGui gives its own commands.
void HudRenderer::DrawPlainFill(const ImDrawList* /*list*/, const ImDrawCmd* cmd) {
  const auto* fill = static_cast<const PlainFill*>(cmd->UserCallbackData);
  const HudRenderer& hud = *fill->owner;
  const float l = 0.0f, r = hud._display.x, t = 0.0f, b = hud._display.y;
  // Column by column, as GL expects: maps pixels with the origin at the top left to clip space. At
  // 1920x1080, x from 0 to 1920 becomes -1 to 1, and y from 0 to 1080 becomes 1 to -1.
  const float projection[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1.0f, 0,
                                (r + l) / (l - r), (t + b) / (b - t), 0, 1.0f};
  ImVec2 clipMin(cmd->ClipRect.x, cmd->ClipRect.y), clipMax(cmd->ClipRect.z, cmd->ClipRect.w);
  // An empty clip has nothing to show, and GL rejects a scissor of negative size.
  if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) return;
  // GL counts the scissor from the bottom, so y is flipped: a clip from 100 to 300 in a window
  // 1080 high starts at 780 and is 200 high. This relies on Build setting the framebuffer scale to
  // 1.
  glScissor(static_cast<int>(clipMin.x), static_cast<int>(hud._display.y - clipMax.y),
            static_cast<int>(clipMax.x - clipMin.x), static_cast<int>(clipMax.y - clipMin.y));
  glUseProgram(hud._fillProgram);
  glUniformMatrix4fv(hud._uFillProjection, 1, GL_FALSE, projection);
  glBindVertexArray(hud._fillVao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(fill->indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(fill->firstIndex * sizeof(unsigned)));
}

void HudRenderer::DrawFocusRing(ImDrawList* dl, glm::vec2 min, glm::vec2 max, float sizeScale) {
  // The minimums keep the ring visible in small windows: at a scale of 0.4, both the gap of 1.6
  // and the width of 1.2 are raised to 2 pixels.
  const float gap = std::max(4.0f * sizeScale, 2.0f);
  const float width = std::max(3.0f * sizeScale, 2.0f);
  dl->AddRect(ImVec2(min.x - gap, min.y - gap), ImVec2(max.x + gap, max.y + gap), IM_COL32(255, 220, 60, 255),
              gap * 2.0f, 0, width);
}

// The small font serves up to and including 25 pixels; anything above is scaled from the large
// one.
ImFont* HudRenderer::FontFor(float pixels) const { return pixels > kSmallFontPixels * 1.25f ? _large : _small; }

Veil HudRenderer::Build(eng::Engine& engine, const ViewSetup& view, const HudFrame& frame) {
  ImGuiIO& io = ImGui::GetIO();
  // At least one pixel each way, so the projection in DrawPlainFill never divides by zero.
  io.DisplaySize = ImVec2(std::max(frame.screen.x, 1.0f), std::max(frame.screen.y, 1.0f));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui requires a positive time step, so a zero or negative one is replaced.
  io.DeltaTime = frame.deltaTime > 0.0f ? frame.deltaTime : 1.0f / 60.0f;
  // ImGui never sees the mouse: presses go through InputMapper.
  io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  for (bool& down : io.MouseDown) down = false;

  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  _display = {io.DisplaySize.x, io.DisplaySize.y};
  // Emptied here and not after drawing, because the recorded callbacks point into _fills until
  // Render has run.
  _fills.clear();
  _fillVertices.clear();
  _fillIndices.clear();
  _veil = {};
  _veilIntoWorld = frame.veilIntoWorld;
  ImDrawList* back = ImGui::GetBackgroundDrawList();
  // Labels go first so that they lie beneath the rest, and so that a layer folded into the veil
  // later finds them in the list and tints them.
  DrawWorldLabels(engine, view, frame, back);
  // The crosshair lies under the HUD's widgets, so an open panel covers it.
  HudScale scale{frame.screen};
  float s = std::max(scale.sizeScale(), 0.75f);  // the crosshair stays visible in a small window
  glm::vec2 c = 0.5f * frame.screen;
  if (frame.crosshair) {
    const ImU32 black = IM_COL32(0, 0, 0, 170), white = IM_COL32(255, 255, 255, 235);
    float inner = 6.0f * s, outer = 14.0f * s;
    const glm::vec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // All black strokes come before the white ones, so no outline crosses a white arm. The widths
    // of 4 and 2 leave a dark edge of one unit on both sides.
    for (auto d : dirs) back->AddLine(V(c + d * inner), V(c + d * outer), black, 4.0f * s);
    for (auto d : dirs) back->AddLine(V(c + d * inner), V(c + d * outer), white, 2.0f * s);
    back->AddCircleFilled(V(c), 4.0f * s, black, 16);
    back->AddCircleFilled(V(c), 2.5f * s, white, 16);
  }
  DrawWidgets(engine, frame, back);

  ImDrawList* front = ImGui::GetForegroundDrawList();
  if (frame.controlsOverlay)
    DrawControls(frame);
  else
    front->AddText(_small, kSmallFontPixels * std::clamp(s, 0.6f, 1.0f), ImVec2(12, frame.screen.y - 30.0f * std::clamp(s, 0.6f, 1.0f)),
                   IM_COL32(255, 255, 255, 150), "F1  controls");

  // Closes the frame and prepares its draw data; no GL drawing happens until HudRenderer::Render.
  ImGui::Render();
  return _veil;
}

void HudRenderer::Render() {
  UploadPlainFills();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void HudRenderer::DrawWidgets(eng::Engine& engine, const HudFrame& frame, ImDrawList* dl) {
  HudScale scale{frame.screen};
  float s = scale.sizeScale();
  std::vector<HudWidget> widgets = CollectHud(engine.scene(), scale);
  // The index points into the same list that is drawn below, so the loop can compare it with i. A
  // widget that blocks the pointer from above also stops the hover look of a button beneath it.
  int hovered = frame.pointer.x >= 0.0f ? HudPointerTarget(widgets, frame.pointer) : -1;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const HudWidget& w = widgets[i];
    float a = w.alpha;
    glm::vec2 size = w.max - w.min;
    // Large panels keep modest corners.
    float rounding = std::min(std::min(size.x, size.y) * 0.18f, 16.0f * s);
    switch (w.kind) {
      case HudKind::Button: {
        auto* b = static_cast<eng::Button*>(w.element);
        bool live = b->IsInteractable();
        eng::Color base = b->color;
        // Halfway to a mid grey at 60% of the alpha: pure red (1, 0, 0) turns into (0.775, 0.275,
        // 0.275).
        if (!live) base = {0.5f * (base.r + 0.55f), 0.5f * (base.g + 0.55f), 0.5f * (base.b + 0.55f), base.a * 0.6f};
        eng::Color fill = base;
        // Being pressed wins over hovering, and while any button is held none lights up under the
        // cursor.
        if (live && frame.pressed == b)
          fill = Scaled(base, 0.78f);
        else if (live && static_cast<int>(i) == hovered && !frame.pressed)
          fill = Lighter(base, 0.15f);
        FillRect(dl, w.min, w.max, ToImColor(fill, a), rounding);
        dl->AddRect(V(w.min), V(w.max), ToImColor(Scaled(base, 0.6f), a * 0.9f), rounding, 0, std::max(1.5f * s, 1.0f));
        if (!b->label.empty()) {
          eng::Color ink = Luminance(base) > 0.6f ? eng::Color{0.08f, 0.08f, 0.1f, 1} : eng::Color::White();
          float px = size.y * 0.42f;
          ImFont* f = FontFor(px);
          float tw = f->CalcTextSizeA(px, FLT_MAX, 0.0f, b->label.c_str()).x;
          // Shrinks a long label to 90% of the width: on a 200x50 button, a label 240 wide at 21
          // pixels is scaled by 180 / 240 to 15.75. The font is chosen again afterwards, as the
          // smaller size may suit the other one.
          if (tw > size.x * 0.9f) px *= size.x * 0.9f / tw;
          DrawRichText(dl, FontFor(px), px, w.min, w.max, b->label, ink, a, false);
        }
        break;
      }
      case HudKind::Text: {
        auto* t = static_cast<eng::Text*>(w.element);
        float px = t->fontSize * s * std::clamp(frame.textScale, 1.0f, 2.0f);
        if (t->look == "money" || t->look == "power") {
          DrawCounter(dl, w, *t, px, a);
          break;
        }
        DrawRichText(dl, FontFor(px), px, w.min, w.max, t->text, t->color, a, true);
        break;
      }
      case HudKind::Image: {
        auto* img = static_cast<eng::Image*>(w.element);
        if (img->look == "bubble") {
          DrawBubble(dl, w.min, w.max, ToImColor(img->color, a), s);
          break;
        }
        float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
        // Only a completely filled image can become the veil; a partial one needs its faint track
        // and clipped fill drawn.
        if (fill >= 1.0f && FoldIntoVeil(dl, w.min, w.max, ToImColor(img->color, a), rounding)) break;
        if (fill < 1.0f) FillRect(dl, w.min, w.max, ToImColor(img->color, a * 0.25f), rounding);
        if (fill > 0.0f) {
          glm::vec2 end{w.min.x + size.x * fill, w.max.y};
          // Draws the full shape and clips it, so the left corners stay round and the right end is
          // a straight cut until it is full. At width 200 and fill 0.25 the clip ends 50 pixels
          // from the left.
          dl->PushClipRect(V(w.min), V(end), true);
          FillRect(dl, w.min, w.max, ToImColor(img->color, a), rounding);
          dl->PopClipRect();
        }
        break;
      }
      case HudKind::FillBar: {
        auto* bar = static_cast<eng::FillBar*>(w.element);
        FillRect(dl, w.min, w.max, ToImColor(bar->background, a), rounding);
        if (bar->fill() > 0.0f) {
          glm::vec2 end{w.min.x + size.x * bar->fill(), w.max.y};
          dl->PushClipRect(V(w.min), V(end), true);
          FillRect(dl, w.min, w.max, ToImColor(bar->color, a), rounding);
          dl->PopClipRect();
        }
        break;
      }
      case HudKind::Slider: {
        auto* sl = static_cast<eng::Slider*>(w.element);
        // Clamped so that the knob's centre stays on the track.
        float t = std::clamp(sl->normalizedValue(), 0.0f, 1.0f);
        float cy = 0.5f * (w.min.y + w.max.y), half = std::max(size.y * 0.15f, 1.0f);
        float knobX = w.min.x + size.x * t;
        dl->AddRectFilled(ImVec2(w.min.x, cy - half), ImVec2(w.max.x, cy + half), IM_COL32(40, 40, 48, static_cast<int>(200 * a)), half);
        dl->AddRectFilled(ImVec2(w.min.x, cy - half), ImVec2(knobX, cy + half), IM_COL32(110, 190, 255, static_cast<int>(230 * a)), half);
        float r = std::max(size.y * 0.42f, 2.0f);
        bool active = sl->interactable;
        dl->AddCircleFilled(ImVec2(knobX, cy), r, active ? IM_COL32(245, 245, 250, static_cast<int>(255 * a)) : IM_COL32(150, 150, 150, static_cast<int>(200 * a)), 24);
        dl->AddCircle(ImVec2(knobX, cy), r, IM_COL32(0, 0, 0, static_cast<int>(120 * a)), 24, 1.5f);
        break;
      }
    }
    // Drawn right after its widget, so widgets later in the order can cover the ring.
    if (frame.focused && frame.focused == w.element) DrawFocusRing(dl, w.min, w.max, s);
  }
}

// A speech-bubble card: well-rounded, with a light rim and a tail under its
// left third pointing down at the world.
void HudRenderer::DrawBubble(ImDrawList* dl, glm::vec2 min, glm::vec2 max, unsigned color, float s) {
  glm::vec2 size = max - min;
  float r = std::min(size.y * 0.45f, 28.0f * s);
  float tailX = min.x + size.x * 0.3f, tail = std::min(size.y * 0.35f, 24.0f * s);
  FillRect(dl, min, max, color, r);
  // The tail starts one pixel inside the card, so no gap shows between them, and its tip hangs
  // below the widget's rectangle.
  dl->AddTriangleFilled(ImVec2(tailX - tail, max.y - 1.0f), ImVec2(tailX + tail * 0.4f, max.y - 1.0f),
                        ImVec2(tailX - tail * 0.9f, max.y + tail), color);
  // Half the alpha of the card, taken from the packed colour, so the rim fades along with it: 200
  // gives 100.
  unsigned rim = IM_COL32(255, 255, 255, static_cast<int>(((color >> IM_COL32_A_SHIFT) & 0xFF) * 0.5f));
  dl->AddRect(V(min), V(max), rim, r, 0, std::max(1.5f * s, 1.0f));
}

// Money and power: a dark pill with the icon at its left, a small caption
// over the number.
void HudRenderer::DrawCounter(ImDrawList* dl, const HudWidget& w, const eng::Text& t, float px, float a) {
  glm::vec2 size = w.max - w.min;
  float h = size.y;
  FillRect(dl, w.min, w.max, IM_COL32(12, 14, 20, static_cast<int>(170 * a)), h * 0.5f);
  // The icon is centred in a square as wide as the pill is high; the text starts where that square
  // ends.
  glm::vec2 c{w.min.x + h * 0.5f, w.min.y + h * 0.5f};
  float r = h * 0.36f;
  bool money = t.look == "money";
  if (money) {
    dl->AddCircleFilled(V(c), r, IM_COL32(250, 196, 40, static_cast<int>(255 * a)), 24);
    dl->AddCircle(V(c), r * 0.78f, IM_COL32(190, 130, 20, static_cast<int>(255 * a)), 24, std::max(r * 0.12f, 1.0f));
    float sp = r * 1.2f;
    ImFont* f = FontFor(sp);
    ImVec2 ts = f->CalcTextSizeA(sp, FLT_MAX, 0.0f, "$");
    dl->AddText(f, sp, ImVec2(c.x - ts.x * 0.5f, c.y - ts.y * 0.5f), IM_COL32(150, 95, 10, static_cast<int>(255 * a)), "$");
  } else {
    dl->AddCircleFilled(V(c), r, IM_COL32(40, 110, 190, static_cast<int>(255 * a)), 24);
    // The outline runs from the top tip down the left side to the bottom tip and back up the
    // right. It is not convex, so it is filled as four triangles instead of one polygon.
    const ImVec2 bolt[] = {{c.x + r * 0.15f, c.y - r * 0.8f}, {c.x - r * 0.45f, c.y + r * 0.12f}, {c.x - r * 0.02f, c.y + r * 0.12f},
                           {c.x - r * 0.18f, c.y + r * 0.8f}, {c.x + r * 0.45f, c.y - r * 0.15f}, {c.x + r * 0.02f, c.y - r * 0.15f}};
    ImU32 yellow = IM_COL32(255, 230, 80, static_cast<int>(255 * a));
    dl->AddTriangleFilled(bolt[0], bolt[1], bolt[2], yellow);
    dl->AddTriangleFilled(bolt[0], bolt[2], bolt[5], yellow);
    dl->AddTriangleFilled(bolt[3], bolt[4], bolt[5], yellow);
    dl->AddTriangleFilled(bolt[3], bolt[5], bolt[2], yellow);
  }
  float left = w.min.x + h * 1.0f;
  float cap = h * 0.26f;
  DrawRichText(dl, FontFor(cap), cap, {left, w.min.y + h * 0.06f}, {w.max.x - h * 0.3f, w.min.y + h * 0.36f},
               money ? "MONEY" : "POWER", {0.8f, 0.82f, 0.88f, 1.0f}, a, false);
  // The text's own size, limited to 55% of the height so that the caption has room: in a pill 60
  // high, 40 becomes 33.
  float num = std::min(px, h * 0.55f);
  DrawRichText(dl, FontFor(num), num, {left, w.min.y + h * 0.34f}, {w.max.x - h * 0.3f, w.max.y - h * 0.04f}, t.text,
               t.color, a, true);
}

void HudRenderer::DrawWorldLabels(eng::Engine& engine, const ViewSetup& view, const HudFrame& frame, ImDrawList* dl) {
  float s = HudScale{frame.screen}.sizeScale();
  glm::mat4 viewProj = view.projection * view.view;
  for (const eng::WorldLabel* label : engine.scene().drawables().labels.items()) {
    if (label->IsDestroyed() || label->text.empty()) continue;
    glm::vec3 p = label->transform().position();
    if (glm::length(p - view.eye) > label->maxDistance) continue;
    glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
    // Has to come before the division by w below, which would mirror points behind the eye onto
    // the screen.
    if (clip.w <= view.nearClip) continue;  // behind the eye
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // The margin beyond 1 keeps a label whose centre has just left the screen, as part of its text
    // may still be in view.
    if (std::abs(ndc.x) > 1.2f || std::abs(ndc.y) > 1.2f) continue;
    // Flips y, since it points up in clip space and down in the window: (0, 0.5) at 1920x1080
    // lands at (960, 270).
    glm::vec2 at{(ndc.x + 1.0f) * 0.5f * frame.screen.x, (1.0f - ndc.y) * 0.5f * frame.screen.y};
    float px = label->fontSize * s;
    // The box is 12 font sizes wide, beyond which the text wraps: 240 pixels for a size of 20.
    // Extra lines spread evenly above and below the label's point.
    glm::vec2 half{px * 6.0f, px};
    DrawRichText(dl, FontFor(px), px, at - half, at + half, label->text, label->color, 1.0f, true);
  }
}

void HudRenderer::DrawControls(const HudFrame& frame) {
  ImGui::SetNextWindowPos(ImVec2(frame.screen.x * 0.5f, frame.screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowBgAlpha(0.85f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("Controls", nullptr, flags)) {
    // Scales with the window's height: 760 pixels gives 1, and 1080 about 1.42.
    ImGui::SetWindowFontScale(std::clamp(frame.screen.y / 760.0f, 0.5f, 2.0f));
    ImGui::TextUnformatted("Controls");
    ImGui::Separator();
    if (ImGui::BeginTable("controls", 2)) {
      for (const ControlLine& line : ControlLines()) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        // Passed through a format, so a percent sign in the key names is printed as it is.
        ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.3f, 1.0f), "%s", line.keys.c_str());
        ImGui::TableSetColumnIndex(1);
        ImGui::TextUnformatted(line.action.c_str());
      }
      // Called only when BeginTable returned true, while End below must follow Begin whatever it
      // returned.
      ImGui::EndTable();
    }
    ImGui::Separator();
    ImGui::TextUnformatted(frame.cursorCaptured ? "The cursor is captured: Tab frees it for the panels."
                                                : "The cursor is free: Tab captures it for looking.");
  }
  ImGui::End();
}

}  // namespace desktop
