#include "engine/ui/ScriptedPointer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Frame times are sums of sixtieths: a step due "now" may read a hair later than the clock.
constexpr double kTimeSlack = 1e-6;

} // namespace

ScriptedPointer::~ScriptedPointer() {
    Detach();
}

ScriptedPointer& ScriptedPointer::Add(Step step) {
    // After every step at the same second or earlier, so equal times keep their order.
    const auto at = std::upper_bound(m_steps.begin(), m_steps.end(), step.at,
                                     [](double t, const Step& s) { return t < s.at; });
    const auto index = at - m_steps.begin();
    m_steps.insert(at, step);
    m_pushed.insert(m_pushed.begin() + index, false);
    ++m_waiting;
    return *this;
}

ScriptedPointer& ScriptedPointer::Tap(double at, glm::vec2 pixel, double hold) {
    Down(at, pixel);
    return Up(at + std::max(0.0, hold), pixel);
}

ScriptedPointer& ScriptedPointer::Drag(double at, glm::vec2 from, glm::vec2 to, double seconds, bool release,
                                       double interval) {
    Down(at, from);
    seconds = std::max(0.0, seconds);
    const int moves = interval > 0.0 ? std::max(1, static_cast<int>(std::lround(seconds / interval))) : 1;
    for (int k = 1; k <= moves; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(moves);
        Move(at + seconds * static_cast<double>(t), from + (to - from) * t);
    }
    if (release)
        Up(at + seconds, to);
    return *this;
}

void ScriptedPointer::Attach(Engine& engine) {
    Detach();
    m_engine = &engine;
    m_pushed.assign(m_steps.size(), false);
    m_waiting = m_steps.size();
    m_started = false;
    m_hook = engine.AddHook(Phase::Input, [this] {
        const double now = m_engine->Time().realtime;
        if (!m_started) {
            m_start = now;
            m_started = true;
        }
        Pump(now - m_start);
    });
}

void ScriptedPointer::Detach() {
    if (m_engine != nullptr && Engine::TryCurrent() == m_engine)
        m_engine->RemoveHook(m_hook);
    m_engine = nullptr;
}

void ScriptedPointer::Clear() {
    Detach();
    m_steps.clear();
    m_pushed.clear();
    m_waiting = 0;
}

int ScriptedPointer::Pump(double scriptSeconds) {
    int pushed = 0;
    // In order of their seconds; a step added for a second already passed goes with the first pump after.
    for (std::size_t i = 0; i < m_steps.size() && m_steps[i].at <= scriptSeconds + kTimeSlack; ++i) {
        if (m_pushed[i])
            continue;
        m_pushed[i] = true;
        --m_waiting;
        m_queue->Push({m_steps[i].action, m_steps[i].pixel});
        ++pushed;
    }
    return pushed;
}

} // namespace engine::ui
