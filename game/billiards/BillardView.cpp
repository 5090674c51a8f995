#include "game/billiards/BillardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardSkin.h"
#include "game/billiards/GamePhysics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::render::Color;
using engine::render::Triangles;

constexpr float kTwoPi = 6.28318530718f;
// The ball's own axes: the decal sits on local +y (towards the camera when the ball is unturned) and
// reads upright along local +z; a striped ball's band runs round local z, through the decal.
constexpr glm::vec3 kDecalAxis{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDecalUp{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kDecalRight{1.0f, 0.0f, 0.0f};
// The band covers the middle half of the ball's height: |p . axis| below this.
constexpr float kBandHalfHeight = 0.5f;
// The decal's angular radius (radians) and the number's height in ball radii.
constexpr float kDecalAngle = 0.5f;
constexpr float kNumberHeight = 0.62f;
const Color kDecalWhite{0.985f, 0.973f, 0.937f, 1.0f};
const Color kNumberInk{0.08f, 0.08f, 0.08f, 1.0f};
const Color kStripeWhite{0.96f, 0.945f, 0.9f, 1.0f};

// A sphere point seen from above, in ball radii from the centre (x right, y down); a point on the far half
// is pulled onto the outline.
glm::vec2 Seen(glm::vec3 p) {
    glm::vec2 flat{p.x, -p.z};
    if (p.y < 0.0f) {
        const float length = glm::length(flat);
        if (length > 1e-4f)
            flat /= length;
    }
    return flat;
}

// A grid of rows x cols cells on the unit sphere, point(s, t) for s and t in 0..1 (also its texture
// coordinates), drawn where it faces the camera: cells wholly on the far half are left out and the far
// corners of the others are pulled onto the outline, so the patch ends at the ball's edge.
template <typename PointFn>
void AddSpherePatch(Triangles& out, glm::vec2 centre, float radius, int rows, int cols, Color color,
                    PointFn point) {
    const int base = static_cast<int>(out.vertices.size());
    std::vector<unsigned char> front;
    front.reserve(static_cast<std::size_t>((rows + 1) * (cols + 1)));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            const glm::vec2 uv{static_cast<float>(c) / static_cast<float>(cols),
                               static_cast<float>(r) / static_cast<float>(rows)};
            const glm::vec3 p = point(uv.x, uv.y);
            front.push_back(p.y >= 0.0f ? 1 : 0);
            out.vertices.push_back({centre + Seen(p) * radius, color, uv});
        }
    }
    const auto at = [cols](int r, int c) { return r * (cols + 1) + c; };
    const auto add = [&](int a, int b, int c) {
        if (front[static_cast<std::size_t>(a)] || front[static_cast<std::size_t>(b)] ||
            front[static_cast<std::size_t>(c)])
            out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            add(at(r, c), at(r, c + 1), at(r + 1, c + 1));
            add(at(r, c), at(r + 1, c + 1), at(r + 1, c));
        }
    }
}

// Points round an axis: a ring at polar angle rho (0 at the axis) and turn theta.
glm::vec3 AroundAxis(glm::vec3 axis, glm::vec3 x, glm::vec3 y, float rho, float theta) {
    return std::cos(rho) * axis + std::sin(rho) * (std::cos(theta) * x + std::sin(theta) * y);
}

Color Darker(Color c, float keep) {
    return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

} // namespace

glm::vec3 BillardView::DecalSeen(glm::quat rotation) {
    const glm::vec3 axis = rotation * kDecalAxis;
    return {axis.x, -axis.z, axis.y};
}

const BillardLook* BillardView::Look() const {
    const BillardSkin* skin = GetGameObject().GetComponent<BillardSkin>();
    if (skin == nullptr || skin->Mat().empty() || looks == nullptr)
        return nullptr;
    const BillardLook* look = looks->Find(skin->Mat());
    if (look == nullptr && !m_reported) {
        m_reported = true;
        engine::Log::Error("Ball look '{}' is not one of the template's looks; the ball is not drawn",
                           skin->Mat());
    }
    return look;
}

float BillardView::Depth() const {
    const float below = -GetTransform().Position().y;
    return std::clamp(below / (2.0f * GamePhysics::R()), 0.0f, 1.0f);
}

void BallBatch::DrawShadows(engine::render::Renderer& renderer) const {
    renderer.DrawSprites(shadowPicture, shadows);
}

void BallBatch::DrawBalls(engine::render::Renderer& renderer) const {
    renderer.DrawTriangles(bodies, nullptr);
    for (const auto& [picture, ink] : numbers)
        renderer.DrawTriangles(ink, picture);
    renderer.DrawSprites(shadePicture, shades);
    renderer.DrawSprites(highlightPicture, glows);
    renderer.DrawSprites(highlightPicture, spots);
}

void BillardView::DrawShadow(const ViewContext& view) const {
    BallBatch batch;
    AddShadow(view, batch);
    batch.DrawShadows(view.renderer);
}

void BillardView::Draw(const ViewContext& view) const {
    BallBatch batch;
    AddBall(view, batch);
    batch.DrawBalls(view.renderer);
}

void BillardView::AddShadow(const ViewContext& view, BallBatch& batch) const {
    if (Look() == nullptr)
        return;
    const engine::render::Texture* picture = view.textures.Get(kShadowPicture);
    if (picture == nullptr)
        return;
    batch.shadowPicture = picture;
    const BillardShadowLook& look = looks->shadow;
    const glm::vec3 position = GetTransform().Position();
    glm::vec3 at = position;
    // A ball's pooled shadow leans its blob away from the table centre; the drawn shadow leans with it.
    const engine::Transform* parent = GetTransform().Parent();
    const Billard* ball = parent != nullptr ? parent->GetGameObject().GetComponent<Billard>() : nullptr;
    if (const BillardShadow* shadow = ball != nullptr ? ball->shadow.Get() : nullptr;
        shadow != nullptr && shadow->shadowTrans != nullptr && shadow->GetGameObject().ActiveInHierarchy())
        at = shadow->shadowTrans->Position();
    const float radius = GamePhysics::R();
    at += glm::vec3(look.offset.x, 0.0f, look.offset.y) * radius;
    const float fade = 1.0f - Depth();
    if (fade <= 0.0f)
        return;
    const float size = look.size * 2.0f * radius * view.camera.PixelsPerUnit();
    batch.shadows.push_back({view.camera.WorldToScreen({at.x, 0.0f, at.z}), glm::vec2(size),
                             look.color.WithAlpha(look.color.a * fade)});
}

void BillardView::AddBall(const ViewContext& view, BallBatch& batch) const {
    const BillardLook* look = Look();
    if (look == nullptr)
        return;
    const engine::Transform& transform = GetTransform();
    const float radius = GamePhysics::R() * view.camera.PixelsPerUnit();
    const glm::vec2 centre = view.camera.WorldToScreen(transform.Position());
    const glm::quat rotation = transform.Rotation();
    const float light = 1.0f - 0.6f * Depth();

    Triangles& body = batch.bodies;
    // About one segment per 1.5 pixels of outline, however large the ball is drawn.
    const int segments = std::clamp(static_cast<int>(radius * 4.0f), 16, 48);
    const int rows = radius < 24.0f ? 2 : 4;
    engine::render::BuildDisc(centre, radius, Darker(look->striped ? kStripeWhite : look->color, light),
                              segments, body);
    if (look->striped) {
        const glm::vec3 axis = rotation * kDecalUp;
        const glm::vec3 x = rotation * kDecalRight;
        const glm::vec3 y = rotation * kDecalAxis;
        AddSpherePatch(body, centre, radius, rows, segments, Darker(look->color, light),
                       [&](float s, float t) {
                           const float h = (2.0f * t - 1.0f) * kBandHalfHeight;
                           return h * axis + std::sqrt(1.0f - h * h) *
                                                 (std::cos(kTwoPi * s) * x + std::sin(kTwoPi * s) * y);
                       });
    }
    const glm::vec3 decal = rotation * kDecalAxis;
    const glm::vec3 up = rotation * kDecalUp;
    const glm::vec3 right = rotation * kDecalRight;
    const bool numbered = look->number > 0;
    if (numbered) {
        AddSpherePatch(
            body, centre, radius, rows, std::max(12, segments / 2), Darker(kDecalWhite, light),
            [&](float s, float t) { return AroundAxis(decal, right, up, kDecalAngle * t, kTwoPi * s); });
    }

    if (numbered && decal.y > 0.0f) {
        const int pixelSize = std::max(6, static_cast<int>(std::lround(radius * kNumberHeight)));
        const std::string text = std::to_string(look->number);
        if (const engine::render::Texture* number =
                view.fonts.Text(engine::render::FontFace::Bold, pixelSize, text)) {
            // The number's picture at its own pixel size on the decal's tangent plane, wrapped onto the ball.
            const float halfHeight = 0.5f * static_cast<float>(number->Height()) / radius;
            const float halfWidth = 0.5f * static_cast<float>(number->Width()) / radius;
            Triangles& ink = batch.numbers.emplace_back(number, Triangles{}).second;
            AddSpherePatch(ink, centre, radius, 2, 2, Darker(kNumberInk, light), [&](float s, float t) {
                return glm::normalize(decal + (2.0f * s - 1.0f) * halfWidth * right +
                                      (1.0f - 2.0f * t) * halfHeight * up);
            });
        }
    }
    if (const engine::render::Texture* shade = view.textures.Get(kShadePicture)) {
        batch.shadePicture = shade;
        batch.shades.push_back({centre, glm::vec2(radius * 2.0f * 65.0f / 63.0f), Color::White()});
    }
    // The light's reflection: a soft glow and a sharp spot inside it, fixed above left whatever the turn.
    if (const engine::render::Texture* highlight = view.textures.Get(kHighlightPicture)) {
        batch.highlightPicture = highlight;
        batch.glows.push_back({centre + glm::vec2(-0.3f, -0.36f) * radius,
                               glm::vec2(radius * 1.1f, radius * 0.85f),
                               Color::White().WithAlpha(0.6f * light)});
        batch.spots.push_back({centre + glm::vec2(-0.36f, -0.44f) * radius,
                               glm::vec2(radius * 0.46f, radius * 0.34f),
                               Color::White().WithAlpha(0.95f * light)});
    }
}

} // namespace game
