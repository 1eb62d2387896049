#pragma once
// A test component that writes every lifecycle call it gets to the log as "Label.Call"
// ("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy",
// and "A.Ping" for its callable method), so tests can assert the order of calls across objects.
// FixedUpdate is only counted: there are several per frame.
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class TypeRegistry;

class LifecycleRecorder : public Component {
public:
    LifecycleRecorder() = default;
    explicit LifecycleRecorder(std::string label) : Label(std::move(label)) {}

    /// Registered as "LifecycleRecorder" with the field "Label" and the method "Ping".
    static void Register(TypeRegistry& types);

    std::string Label = "Recorder";

    // Run-time state, not registered: a clone starts without it.
    int fixedUpdates = 0;
    std::vector<double> pingTimes;
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override;
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override;
    void Ping();

private:
    void Write(const char* call) const { LogInfo("{}.{}", Label, call); }
};

/// The lifecycle lines captured so far (the log's Info lines), in order.
std::vector<std::string> Journal(const LogCapture& log);

}  // namespace engine
