/*
 * Turns the library's candidate pairs and the motion of a step into Begin, Persist and End reports
 * for contacts, and Enter and Stay reports for trigger overlaps. The library only suggests which
 * pairs are near; time, point and normal are worked out again from the circle and edge data. What
 * is found is compared with `contacts` and `triggers`, the sets left by the previous step, and
 * then replaces them. Deliver sorts the reports and calls the listeners, working from ids because
 * a listener may change the world.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <tuple>

// The reports of a step: contacts and trigger overlaps derived from the motion, then delivered in order.

namespace engine {

using namespace physics_world;

namespace {

// Contact points of one pair closer than this are one point.
constexpr float kPointMergeDistance = 1e-4f;

} // namespace

// [SECTION] Contacts

void PhysicsWorld::Impl::GatherCandidates(std::vector<Candidate>& out) {
    // The list also holds pairs whose bounding boxes merely overlap, so a candidate need not be
    // touching.
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor())
            continue;
        std::uint32_t ia = ColliderIndexOf(fa), ib = ColliderIndexOf(fb);
        std::uint32_t ca = std::uint32_t(c->GetChildIndexA()), cb = std::uint32_t(c->GetChildIndexB());
        // Gives a pair one key whichever fixture the library put first: collider 7 child 0 against
        // collider 2 child 5 becomes key (2, 7) with children 5 and 0.
        if (ib < ia) {
            std::swap(ia, ib);
            std::swap(ca, cb);
        }
        out.push_back({PairKey{ia, ib}, ca, cb});
    }
    // The library's list order is an implementation detail; reports follow collider order.
    std::sort(out.begin(), out.end());
}

// Measures the pair where the step left it; an empty result means apart. Each candidate of a chain
// names one edge by its child index. Edges count up to kEdgeSkin away, while two circles need a
// separation of 0 or less.
void PhysicsWorld::Impl::EndGaps(const PairView& pair, std::vector<PairPoint>& gaps) const {
    const glm::vec2 centre = PlanarPosition(*pair.circleBody) + pair.circle->center;
    const glm::vec2 otherAt = PlanarPosition(*pair.otherBody);
    gaps.clear();
    if (pair.other->shape == Shape::Circle) {
        const auto gap = planar::CircleCircleGap(centre, pair.circle->radius, otherAt + pair.other->center,
                                                 pair.other->radius);
        if (gap.separation <= 0.0f)
            gaps.push_back({gap.separation, gap.normal, gap.point});
        return;
    }
    const auto& v = pair.other->vertices;
    for (const Candidate& cand : pair.group) {
        const std::uint32_t edge = pair.circleIsA ? cand.childB : cand.childA;
        const auto gap = planar::CircleEdgeGap(centre, pair.circle->radius, otherAt + v[edge],
                                               otherAt + v[(edge + 1) % v.size()], pair.other->normals[edge]);
        if (gap && gap->separation <= kEdgeSkin)
            gaps.push_back({gap->separation, gap->normal, gap->point});
    }
    // Deepest first; ties keep the edge order.
    std::stable_sort(gaps.begin(), gaps.end(),
                     [](const PairPoint& x, const PairPoint& y) { return x.separation < y.separation; });
}

std::optional<planar::Touch> PhysicsWorld::Impl::FirstTouch(const PairView& pair, float dt) const {
    // Where the pair first met along this step's motion, not where the library left the bodies: a fast
    // ball moves several radii in a step and the end positions tilt the line of centres.
    const glm::vec2 start = pair.circleBody->stepStart + pair.circle->center;
    // The other shape is treated as standing still while the circle carries the whole relative
    // motion. Example: circles of radius 1 at x = 0 and 5 with speeds 100 and 20 close their gap
    // of 3 at 80, so t = 0.0375. The point found, x = 4, is then moved by 20 * 0.0375 to 4.75,
    // where they really meet.
    const glm::vec2 relative = pair.circleBody->stepVelocity - pair.otherBody->stepVelocity;
    const glm::vec2 otherStart = pair.otherBody->stepStart;
    const float radius = pair.circle->radius;
    if (pair.other->shape == Shape::Circle) {
        auto touch = planar::SweepCircleCircle(start, relative, radius, otherStart + pair.other->center,
                                               pair.other->radius, dt, planar::StartOverlap::Touch);
        if (touch)
            touch->point += pair.otherBody->stepVelocity * touch->t;
        return touch;
    }
    std::optional<planar::Touch> best;
    const auto& v = pair.other->vertices;
    for (const Candidate& cand : pair.group) {
        const std::uint32_t edge = pair.circleIsA ? cand.childB : cand.childA;
        const auto touch = planar::SweepCircleEdge(
            start, relative, radius, otherStart + v[edge], otherStart + v[(edge + 1) % v.size()],
            pair.other->normals[edge], dt, planar::StartOverlap::Touch, kEdgeSkin);
        if (touch && (!best || touch->t < best->t))
            best = touch;
    }
    if (best) // the touch point moves with the other body
        best->point += pair.otherBody->stepVelocity * best->t;
    return best;
}

// Writes two reports per pair, circle side first. Stored normals point towards the circle, so the
// other side gets them negated and each receiver sees a normal pointing at itself. An End event
// comes with no points.
void PhysicsWorld::Impl::Emit(std::vector<ContactReport>& out, PairKey key, ContactEvent event,
                              std::span<const PairPoint> points, bool circleIsA) const {
    const std::uint32_t circle = circleIsA ? key.a : key.b;
    const std::uint32_t other = circleIsA ? key.b : key.a;
    const float height = bodies[colliders[circle].body].height;
    for (int side = 0; side < 2; ++side) {
        const std::uint32_t self = side == 0 ? circle : other;
        const std::uint32_t them = side == 0 ? other : circle;
        ContactReport report;
        report.event = event;
        report.body = IdOf(colliders[self].body);
        report.collider = ColliderIdOf(self);
        report.otherBody = IdOf(colliders[them].body);
        report.otherCollider = ColliderIdOf(them);
        report.pointCount = std::uint32_t(std::min(points.size(), report.points.size()));
        for (std::uint32_t i = 0; i < report.pointCount; ++i) {
            const PairPoint& p = points[i];
            const glm::vec2 n = side == 0 ? p.normal : -p.normal;
            // Halfway between the two surfaces: a separation of -0.002 shifts the point by 0.001
            // against the normal.
            const glm::vec2 mid = p.point + p.normal * (p.separation * 0.5f);
            report.points[i] = ContactPoint{Spatial(mid, height), Spatial(n, 0.0f), p.separation};
        }
        out.push_back(report);
    }
}

// A pair in the old and the new set gives Persist, one only in the new set Begin, one only in the
// old set End. Begins are held back until every pair has been seen, because AcceptBegins compares
// their times with one another.
void PhysicsWorld::Impl::DeriveContacts(float dt, std::vector<ContactReport>& out) {
    std::vector<Candidate>& candidates = scratchCandidates;
    candidates.clear();
    GatherCandidates(candidates);
    std::vector<PairKey>& now = scratchNow;
    now.clear();
    std::vector<PendingBegin>& begins = scratchBegins;
    begins.clear();
    std::vector<PairPoint>& gaps = scratchGaps;
    for (std::size_t first = 0; first < candidates.size();) {
        const PairView pair = ViewOf(NextGroup(candidates, first));
        if (!pair.circle)
            continue;
        const bool was = Contains(contacts, pair.key);
        // Pairs of resting bodies keep their state and report nothing, as if frozen.
        if (!IsMoving(*pair.circleBody) && !IsMoving(*pair.otherBody)) {
            if (was)
                now.push_back(pair.key);
            continue;
        }
        EndGaps(pair, gaps);
        if (was)
            PersistContact(pair, gaps, now, out);
        else if (const std::optional<PendingBegin> begin = BeginOf(pair, gaps, dt))
            begins.push_back(*begin);
    }
    AcceptBegins(begins, now, out);
    // The order matters: AcceptBegins has appended to `now`, EndContacts searches it as a sorted
    // list and still needs the old `contacts`, so the swap comes last.
    std::sort(now.begin(), now.end());
    EndContacts(now, out);
    contacts.swap(now);
}

// Returns the run of candidates that share the key at `first` and moves `first` past it. The input
// must be sorted and `first` inside it. Keys (1,4), (1,4), (2,4) from 0 give two candidates and
// first = 2.
std::span<const PhysicsWorld::Impl::Candidate>
PhysicsWorld::Impl::NextGroup(std::span<const Candidate> candidates, std::size_t& first) {
    std::size_t last = first;
    while (last < candidates.size() && candidates[last].key == candidates[first].key)
        ++last;
    const std::span<const Candidate> group = candidates.subspan(first, last - first);
    first = last;
    return group;
}

void PhysicsWorld::Impl::PersistContact(const PairView& pair, std::span<const PairPoint> gaps,
                                        std::vector<PairKey>& now, std::vector<ContactReport>& out) const {
    // Staying out of `now` is what makes EndContacts report the End.
    if (gaps.empty())
        return;
    now.push_back(pair.key);
    // One report per pair: the deepest point, and a second one only when it lies elsewhere.
    const bool second = gaps.size() > 1 && glm::distance(gaps[0].point, gaps[1].point) > kPointMergeDistance;
    // Two edges meeting at a corner can both yield the corner itself, which is then sent once.
    Emit(out, pair.key, ContactEvent::Persist, gaps.first(second ? 2 : 1), pair.circleIsA);
}

std::optional<PendingBegin> PhysicsWorld::Impl::BeginOf(const PairView& pair, std::span<const PairPoint> gaps,
                                                        float dt) const {
    const std::optional<planar::Touch> touch = FirstTouch(pair, dt);
    const bool libraryTouched = Contains(recorder.touched, pair.key);
    if (!touch && gaps.empty())
        return std::nullopt; // apart at the end and never met along the motion: nothing sound to report
    // Without a swept touch the time is dt, so the pair never counts as earlier than a swept one.
    // It is predicted only when neither the end positions nor the library's recorded touches
    // confirm it.
    PendingBegin begin{pair.key,
                       {},
                       pair.circleIsA,
                       touch ? touch->t : dt,
                       gaps.empty() && !libraryTouched,
                       pair.circle->body,
                       pair.other->body};
    if (touch) {
        const glm::vec2 start = pair.circleBody->stepStart + pair.circle->center;
        // Overlap at the start of the step, used when t is 0: radius 0.03 with the centre 0.028
        // from the touch point gives -0.002. A touch later in the step gets 0, as the surfaces
        // just meet then.
        const float startGap = glm::dot(start - touch->point, touch->normal) - pair.circle->radius;
        begin.point =
            PairPoint{touch->t > 0.0f ? 0.0f : std::min(0.0f, startGap), touch->normal, touch->point};
    } else {
        begin.point = gaps.front();
    }
    return begin;
}

// Needs `now` sorted. Pairs the library has stopped listing end here too, for instance after
// ApplyFilter switched a collider off.
void PhysicsWorld::Impl::EndContacts(const std::vector<PairKey>& now, std::vector<ContactReport>& out) const {
    // Pairs that touched after the previous step and are apart now.
    for (const PairKey& key : contacts)
        if (!std::binary_search(now.begin(), now.end(), key))
            Emit(out, key, ContactEvent::End, {}, colliders[key.a].shape == Shape::Circle);
}

void PhysicsWorld::Impl::AcceptBegins(const std::vector<PendingBegin>& begins, std::vector<PairKey>& now,
                                      std::vector<ContactReport>& out) const {
    for (const PendingBegin& b : begins) {
        // A touch that only the motion predicts (a graze inside the library's tolerance) is kept unless
        // the same body met something earlier in the step, which may have turned it away.
        if (b.predictedOnly) {
            // A ball that meets one cushion at t = 0.002 and is only predicted to graze another at
            // 0.006 loses the graze; equal times turn nothing away. The dropped pair stays out of
            // `now`, so it can still begin in a later step.
            const bool turned = std::any_of(begins.begin(), begins.end(), [&](const PendingBegin& o) {
                const bool shares =
                    o.bodyA == b.bodyA || o.bodyA == b.bodyB || o.bodyB == b.bodyA || o.bodyB == b.bodyB;
                return &o != &b && shares && o.t < b.t;
            });
            if (turned)
                continue;
        }
        now.push_back(b.key);
        Emit(out, b.key, ContactEvent::Begin, std::span<const PairPoint>(&b.point, 1), b.circleIsA);
    }
}

// Finds which collider is the circle; of two circles, A takes that part. A null `circle` marks a
// pair to skip. The view points into the colliders, bodies and candidates, so it must not outlast
// a change to them.
PhysicsWorld::Impl::PairView PhysicsWorld::Impl::ViewOf(std::span<const Candidate> group) const {
    const PairKey key = group.front().key;
    const ColliderSlot& a = colliders[key.a];
    const ColliderSlot& b = colliders[key.b];
    PairView view;
    view.key = key;
    view.circleIsA = a.shape == Shape::Circle;
    const ColliderSlot& circle = view.circleIsA ? a : b;
    const ColliderSlot& other = view.circleIsA ? b : a;
    // Only circles against circles and cushion chains make contacts; the table area collides with nothing.
    if (circle.shape != Shape::Circle || other.shape == Shape::Pieces)
        return view;
    view.circle = &circle;
    view.other = &other;
    view.circleBody = &bodies[circle.body];
    view.otherBody = &bodies[other.body];
    view.group = group;
    return view;
}

// [SECTION] Triggers

void PhysicsWorld::Impl::CollectTriggerHits() {
    // Tests triggers against solid circles directly, without the library's contacts. Triggers are
    // circles themselves, since only AddCircle sets the flag. Keys here put the trigger first, not
    // the lower index.
    for (std::uint32_t t = 0; t < colliders.size(); ++t) {
        const ColliderSlot& trigger = colliders[t];
        if (!trigger.alive || !trigger.trigger || !trigger.enabled || bodies[trigger.body].Out())
            continue;
        const BodySlot& triggerBody = bodies[trigger.body];
        const glm::vec2 centre = PlanarPosition(triggerBody) + trigger.center;
        for (std::uint32_t o = 0; o < colliders.size(); ++o) {
            const ColliderSlot& other = colliders[o];
            if (!other.alive || other.trigger || other.shape != Shape::Circle || !other.enabled ||
                other.body == trigger.body)
                continue;
            const BodySlot& otherBody = bodies[other.body];
            if (otherBody.Out() || (!IsMoving(triggerBody) && !IsMoving(otherBody)))
                continue;
            const glm::vec2 d = PlanarPosition(otherBody) + other.center - centre;
            const float reach = trigger.radius + other.radius;
            // Compares squares to avoid a root. Radii 0.05 and 0.03 reach 0.08; circles exactly
            // that far apart touch without overlapping and give no hit.
            if (glm::dot(d, d) < reach * reach)
                triggerHits.push_back(PairKey{t, o});
        }
    }
}

// Builds the new overlap set from the hits plus the resting pairs carried over. A pair that has
// parted simply drops out, with no report.
void PhysicsWorld::Impl::DeriveTriggers(std::vector<TriggerReport>& out) {
    std::vector<PairKey> now = triggerHits;
    // Resting pairs keep their overlap without reports.
    for (const PairKey& key : triggers) {
        const BodySlot& tb = bodies[colliders[key.a].body];
        const BodySlot& ob = bodies[colliders[key.b].body];
        const bool usable = colliders[key.a].enabled && colliders[key.b].enabled && !tb.Out() && !ob.Out();
        if (usable && !IsMoving(tb) && !IsMoving(ob))
            now.push_back(key);
    }
    SortUnique(now);
    for (const PairKey& key : triggerHits) {
        // Looks in the previous set, which is why `triggers` is replaced only after this loop.
        const TriggerEvent event = Contains(triggers, key) ? TriggerEvent::Stay : TriggerEvent::Enter;
        for (int side = 0; side < 2; ++side) {
            const std::uint32_t self = side == 0 ? key.a : key.b;
            const std::uint32_t them = side == 0 ? key.b : key.a;
            out.push_back(TriggerReport{event, IdOf(colliders[self].body), ColliderIdOf(self),
                                        IdOf(colliders[them].body), ColliderIdOf(them)});
        }
    }
    triggers = std::move(now);
}

// [SECTION] Delivery

void PhysicsWorld::Impl::Deliver(std::vector<ContactReport>& contactReports,
                                 std::vector<TriggerReport>& triggerReports) {
    // Orders by receiving body, then other body, then the colliders; equal ranks keep the order
    // they were derived in.
    auto order = [](const auto& x, const auto& y) {
        auto rank = [](const auto& r) {
            return std::tuple(r.body.index, r.otherBody.index, r.collider.index, r.otherCollider.index);
        };
        return rank(x) < rank(y);
    };
    std::stable_sort(triggerReports.begin(), triggerReports.end(), order);
    std::stable_sort(contactReports.begin(), contactReports.end(), order);
    // Listeners may change the world; reports for bodies destroyed meanwhile are dropped.
    for (const TriggerReport& report : triggerReports) {
        // Looked up anew for each report, since an earlier callback may have destroyed the body.
        // The other body is not checked, so a listener can be given an id that no longer resolves.
        const BodySlot* body = Find(report.body);
        if (body && body->listener && Find(report.collider))
            body->listener->OnTrigger(report);
    }
    for (const ContactReport& report : contactReports) {
        const BodySlot* body = Find(report.body);
        if (body && body->listener && Find(report.collider))
            body->listener->OnContact(report);
    }
}

} // namespace engine
