/*
 * Keeps playback state in a vector of voices whose index is also the backend's channel number, and
 * passes starts, stops, pauses and gain changes on to the backend. Play takes a free slot and
 * returns an id made of the system's serial, the channel and the slot's generation. Later calls
 * pass that id through Find, which rejects it once Release has raised the generation. Update moves
 * positions by the time it is given, without asking the backend, and releases sounds that reach
 * their end.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;

// Serials start at 1, so a default VoiceId, whose system is 0, matches no system, and an id kept
// from an earlier system finds nothing in a later one.
std::uint64_t NextSystemSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::unique_ptr<AudioBackend> MakeBackend(const AudioSettings& settings) {
    if (!settings.openDevice)
        return MakeSilentAudioBackend();
    auto device = OpenDeviceAudioBackend(settings.frequency);
    if (device)
        return std::move(device).Value();
    Log::Warning("{}; playing without sound", device.ErrorMessage());
    return MakeSilentAudioBackend();
}

} // namespace

AudioSystem::AudioSystem(AudioSettings settings)
    : m_serial(NextSystemSerial()), m_backend(MakeBackend(settings)) {
    // At least one channel must exist, because FreeChannel grows by doubling and twice zero is
    // still zero.
    m_voices.resize(static_cast<std::size_t>(std::max(1, settings.initialChannels)));
    m_backend->SetChannelCount(ChannelCount());
    m_mixer.SetChangedCallback([this] { ApplyGains(); });
    InstallSlot<AudioSystem>::Install(this);
}

AudioSystem::~AudioSystem() {
    InstallSlot<AudioSystem>::Uninstall(this);
    // The hook captures this system, so it has to go before the system does. The stored engine is
    // touched only while it is still the current one, since it may have been destroyed first.
    if (m_engine != nullptr && Engine::TryCurrent() == m_engine)
        m_engine->RemoveHook(m_hook);
}

AudioSystem* AudioSystem::Current() {
    return InstallSlot<AudioSystem>::Installed();
}

void AudioSystem::AttachTo(Engine& engine) {
    m_engine = &engine;
    m_hook = engine.AddHook(Phase::Input, [this, &engine] { Update(engine.Time().unscaledDeltaTime); });
}

bool AudioSystem::HasDevice() const {
    return m_backend->IsDevice();
}

void AudioSystem::Update(double seconds) {
    for (std::size_t channel = 0; channel < m_voices.size(); ++channel) {
        Voice& voice = m_voices[channel];
        if (!voice.active || voice.paused)
            continue;
        // Time counts seconds of the clip, not of the clock: at pitch 2 a step of 0.5 s moves it
        // by 1 s.
        voice.time += seconds * voice.params.pitch;
        const double length = voice.params.clip->Length();
        // A loop wraps and keeps the overshoot: in a 3 s clip, 3.25 becomes 0.25. A clip of zero
        // length stays at 0, because fmod by zero gives NaN.
        if (voice.params.loop)
            voice.time = length > 0.0 ? std::fmod(voice.time, length) : 0.0;
        else if (voice.time >= length)
            Release(channel);
    }
}

Result<AudioClipPtr> AudioSystem::LoadClip(std::string_view path) {
    if (auto found = m_clips.find(path); found != m_clips.end())
        return found->second;
    auto clip = AudioClip::Load(path);
    // Only a successful load is cached, so a path that failed is tried again on the next call.
    if (clip)
        m_clips.emplace(std::string(path), clip.Value());
    return clip;
}

VoiceId AudioSystem::Play(const VoiceParams& params) {
    if (!params.clip)
        return {};
    const int channel = FreeChannel();
    // Taken only after FreeChannel returns, since that call may resize m_voices and invalidate
    // references into it.
    Voice& voice = m_voices[static_cast<std::size_t>(channel)];
    voice.active = true;
    voice.paused = false;
    voice.time = 0.0;
    voice.params = params;
    voice.params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    voice.params.pitch = std::clamp(params.pitch, kMinPitch, kMaxPitch);
    m_backend->Start(channel, *voice.params.clip, voice.params.pitch, voice.params.loop,
                     GainOf(voice.params));
    return {m_serial, static_cast<std::uint32_t>(channel), voice.generation};
}

void AudioSystem::Stop(VoiceId id) {
    if (Find(id) != nullptr)
        Release(id.channel);
}

void AudioSystem::Pause(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr || voice->paused)
        return;
    voice->paused = true;
    m_backend->Pause(static_cast<int>(id.channel));
}

void AudioSystem::Resume(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr || !voice->paused)
        return;
    voice->paused = false;
    m_backend->Resume(static_cast<int>(id.channel));
}

void AudioSystem::SetVolume(VoiceId id, float volume, bool mute) {
    Voice* voice = Find(id);
    if (voice == nullptr)
        return;
    voice->params.volume = std::clamp(volume, 0.0f, 1.0f);
    voice->params.mute = mute;
    m_backend->SetGain(static_cast<int>(id.channel), GainOf(voice->params));
}

std::optional<VoiceState> AudioSystem::State(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr)
        return std::nullopt;
    return VoiceState{voice->time, voice->paused, static_cast<int>(id.channel), GainOf(voice->params)};
}

int AudioSystem::BusyChannels() const {
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.active; }));
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    // The channel is checked against the vector before it is used as an index.
    if (id.system != m_serial || id.channel >= m_voices.size())
        return nullptr;
    const Voice& voice = m_voices[id.channel];
    return voice.active && voice.generation == id.generation ? &voice : nullptr;
}

// Every channel busy: double the channels, so many sounds at once never cut one another off.
int AudioSystem::FreeChannel() {
    for (std::size_t channel = 0; channel < m_voices.size(); ++channel)
        if (!m_voices[channel].active)
            return static_cast<int>(channel);
    // The old count is the index of the first new slot: with 8 busy channels the vector grows to
    // 16 and channel 8 is returned. The backend learns the new count before Play starts a sound
    // there.
    const int first = ChannelCount();
    m_voices.resize(m_voices.size() * 2);
    m_backend->SetChannelCount(ChannelCount());
    return first;
}

void AudioSystem::Release(std::size_t channel) {
    Voice& voice = m_voices[channel];
    // The backend stops before the parameters are reset, because the reset drops this voice's
    // pointer to the clip being played.
    m_backend->Stop(static_cast<int>(channel));
    voice.active = false;
    voice.paused = false;
    voice.time = 0.0;
    voice.params = {};
    // Makes old ids fail even after the slot is reused: an id with generation 1 no longer matches
    // once the slot is at 2.
    ++voice.generation;
}

float AudioSystem::GainOf(const VoiceParams& params) const {
    return params.mute ? 0.0f : params.volume * m_mixer.GroupGain(params.group);
}

// The backend holds finished gain values, so a mixer change reaches sounds already started only
// when their gains are worked out and sent again. Paused voices are still active and get theirs
// too.
void AudioSystem::ApplyGains() {
    for (std::size_t channel = 0; channel < m_voices.size(); ++channel)
        if (m_voices[channel].active)
            m_backend->SetGain(static_cast<int>(channel), GainOf(m_voices[channel].params));
}

} // namespace engine
