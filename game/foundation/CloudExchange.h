#pragma once

#include "game/foundation/LocalSaveCodec.h"
#include "game/foundation/SaveStoreSettings.h"

#include "engine/platform/HttpClient.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Where the save store's exchange with the data server stands. One request runs at a time.
enum class CloudState {
    Idle,            ///< no request runs or waits
    FetchScheduled,  ///< a fetch starts on the next frame
    Fetching,        ///< the fetch's request runs
    AwaitingChoice,  ///< a fetched copy conflicts; the player is choosing, nothing goes up meanwhile
    UploadScheduled, ///< an upload starts on the next frame
    Uploading,       ///< the upload's request runs
    Deleting,        ///< the request deleting the cloud copy runs
};

/// The save store's exchange with the data server: the state of its requests, the held-back uploads until
/// a fetch has been judged, the timed upload of a changed dictionary, and the building and reading of the
/// fetch, upload and delete requests. It never changes the dictionary. Main thread only.
class CloudExchange {
public:
    /// Called with (local, cloud) when the fetch it was given to finds a conflict.
    using MergeCallback = std::function<void(const SaveDictionary& local, const SaveDictionary& cloud)>;
    static constexpr float kUploadInterval = 30.0f;

    enum class FetchStart { Scheduled, Queued, Unusable };
    enum class Due { None, Fetch, Upload };

    /// A fetch reply read: a failure with its message, no copy, or the copy.
    struct FetchReply {
        enum class Kind { Failed, Empty, Copy } kind = Kind::Failed;
        std::string message;
        SaveDictionary copy;
    };
    /// An upload reply read: success, or a failure with its message and the reply's status when it had one.
    struct UploadReply {
        bool ok = false;
        std::string message;
        std::optional<std::int64_t> statusCode;
    };

    CloudExchange(SaveStoreSettings settings, engine::HttpClient* http,
                  std::function<std::int64_t()> unixNow);

    /// Checks the server key once, logging when it cannot be used (then nothing is synced).
    bool CheckKey();
    /// Whether requests can be sent: a client and a usable key.
    [[nodiscard]] bool Usable() const { return m_http != nullptr && m_keyUsable; }

    [[nodiscard]] CloudState State() const { return m_state; }
    /// No request running, scheduled or queued.
    [[nodiscard]] bool Idle() const {
        return (m_state == CloudState::Idle || m_state == CloudState::AwaitingChoice) && !m_fetchQueued;
    }
    [[nodiscard]] bool RequestRunning() const { return m_request.value != 0; }
    [[nodiscard]] bool UploadInProgress() const {
        return m_state == CloudState::UploadScheduled || m_state == CloudState::Uploading;
    }
    /// Uploads wait until the run's fetch has been judged (the store's wait for the merge).
    [[nodiscard]] bool UploadsHeld() const { return m_uploadsHeld; }
    [[nodiscard]] bool IsDirty() const { return m_isDirty; }
    void SetDirty(bool dirty) { m_isDirty = dirty; }

    /// Ends the wait for the merge and starts the timed upload.
    void ResumeUploads();
    /// Starts the timed upload without ending the wait (a local file that holds a binding).
    void StartTimedUpload() { m_timedUploadRunning = true; }
    /// After a dictionary write: uploads when forced or once the interval has passed, unless held.
    void AfterWrite(bool serverSave, float now, std::int64_t frame);
    /// The timed upload, once per frame once started.
    void Tick(float now, std::int64_t frame);
    /// Schedules an upload for the next frame; skipped while another request runs or waits.
    void RequestUpload(std::int64_t frame);

    /// Holds uploads and schedules a fetch carrying the callbacks (queued while another request runs, and
    /// then joined by the callbacks of later requests until it runs).
    FetchStart RequestFetch(std::vector<MergeCallback> callbacks, std::int64_t frame);
    /// The callbacks of a fetch asked for while another request ran, unless a choice is open (then the
    /// copy is already waiting: fetching again would only ask twice); none when nothing is queued.
    [[nodiscard]] std::optional<std::vector<MergeCallback>> TakeQueuedFetch();
    /// What is due on this frame; the state stays scheduled until it is sent.
    [[nodiscard]] Due TakeDue(std::int64_t frame) const;

    void SendFetch(const SaveDictionary& dictionary, engine::HttpClient::Callback onReply);
    /// Ends the fetch and reads its reply; the callbacks given to it are taken with TakeFetchCallbacks.
    [[nodiscard]] FetchReply EndFetch(const engine::HttpResponse& response);
    [[nodiscard]] std::vector<MergeCallback> TakeFetchCallbacks() {
        return std::exchange(m_fetchCallbacks, {});
    }

    /// Sends the upload; false when the dictionary holds no binding (nothing sent, the upload ends); an
    /// error when the body cannot be masked.
    [[nodiscard]] engine::Result<bool> SendUpload(const SaveDictionary& dictionary,
                                                  engine::HttpClient::Callback onReply);
    /// Ends the upload and reads its reply.
    [[nodiscard]] UploadReply EndUpload(const engine::HttpResponse& response, float now);
    /// Ends an upload that failed before or without a reply: the dictionary stays marked for upload.
    void AbandonUpload();

    /// Sends the delete at once; false when it cannot (unusable, or another request runs).
    bool SendDelete(const SaveDictionary& dictionary, engine::HttpClient::Callback onReply);
    void EndDelete();

    /// A fetched copy conflicts: the player is asked.
    void BeginChoice() { m_state = CloudState::AwaitingChoice; }
    /// A copy was adopted: the choice, if open, is over.
    void EndChoice();
    /// Drops the running request (the store goes).
    void Cancel();

private:
    [[nodiscard]] engine::HttpParams CommonParams() const;
    [[nodiscard]] engine::HttpParams FetchParams(const SaveDictionary& dictionary) const;
    [[nodiscard]] std::int64_t UnixNow() const;
    [[nodiscard]] std::string Url(std::string_view path) const;
    void Schedule(CloudState state, std::int64_t frame);

    SaveStoreSettings m_settings;
    engine::HttpClient* m_http;
    std::function<std::int64_t()> m_unixNow;
    bool m_keyUsable = false;

    CloudState m_state = CloudState::Idle;
    CloudState m_stateAfterDelete = CloudState::Idle;
    engine::HttpRequestId m_request;
    std::int64_t m_scheduledFrame = 0;
    std::vector<MergeCallback> m_fetchCallbacks;
    bool m_fetchQueued = false;
    std::vector<MergeCallback> m_queuedCallbacks;

    // Uploads are held back from the start of every run until that run's fetch has been judged, so a bound
    // save from an earlier run never overwrites a newer cloud copy before it was compared with it.
    bool m_uploadsHeld = true;
    bool m_isDirty = false;
    float m_lastUploadTime = -1000.0f;
    bool m_timedUploadRunning = false;
};

} // namespace game
