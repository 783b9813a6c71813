#include "KeyboardHook.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace {

// The hook between KeyHook_Initialize and KeyHook_Finalize: one per process, like the system's
// keyboard hook it stands for.
class Hook : public QObject
{
public:
    Hook(KeyPressSource& source, QObject* window)
        : source_(source)
        , window_(window)
    {
        connect(&source_, &KeyPressSource::sig_Key, this, &Hook::OnKey);
    }
    ~Hook() override { source_.Stop(); }

    bool Start(QString* reason) { return started_ = source_.Start(reason); }
    bool IsStarted() const { return started_; }

private:
    void OnKey(int key, bool pressed, bool repeat, quint32 time)
    {
        if (key != KeyPressSource::CapsLock && key != KeyPressSource::Pause)
            return;
        bool& down = down_[key];
        // The key's state decides as well as the flag: not every keyboard marks its repeats.
        const bool press = pressed && !repeat && !down;
        down = pressed;
        if (!press || !window_)
            return;
        const int message = key == KeyPressSource::CapsLock ? KeyHookQuickChatMessage : KeyHookMainMessage;
        QCoreApplication::postEvent(window_, new WindowMessageEvent(message, time));
    }

    KeyPressSource& source_;
    QPointer<QObject> window_;
    bool started_ = false;
    bool down_[2] = {false, false};
};

struct HookState
{
    std::unique_ptr<Hook> hook;
    QString unavailableReason;
};

HookState& State()
{
    static HookState state;
    return state;
}

} // namespace

bool KeyHook_Initialize(QObject* window)
{
    KeyHook_Finalize();
    HookState& state = State();
    state.hook = std::make_unique<Hook>(KeyPressSource::Current(), window);
    QString reason;
    if (state.hook->Start(&reason)) {
        state.unavailableReason.clear();
        return true;
    }
    state.hook.reset();
    state.unavailableReason = reason.isEmpty() ? QStringLiteral("the key presses cannot be watched") : reason;
    return false;
}

void KeyHook_Finalize()
{
    State().hook.reset();
}

bool KeyHook_IsAvailable()
{
    const HookState& state = State();
    return state.hook && state.hook->IsStarted();
}

QString KeyHook_UnavailableReason()
{
    return State().unavailableReason;
}
