/*
 * The recorder's longer hooks log their line first and only then run a callback, so the journal
 * shows the call ahead of anything the callback logs.
 */
#include "tests/engine/scene/LifecycleRecorder.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace engine {

void LifecycleRecorder::Register(TypeRegistry& types) {
    types.Component<LifecycleRecorder>("LifecycleRecorder").Field("Label", &LifecycleRecorder::Label).Method("Ping", &LifecycleRecorder::Ping);
}

void LifecycleRecorder::Update() {
    Write("Update");
    if (onUpdate) onUpdate();
}

void LifecycleRecorder::OnDestroy() {
    Write("OnDestroy");
    if (onDestroy) onDestroy();
}

void LifecycleRecorder::Ping() {
    Write("Ping");
    pingTimes.push_back(Time::GameTimeAsDouble());
}

std::vector<std::string> Journal(const LogCapture& log) {
    std::vector<std::string> lines;
    // The filter looks at the level alone, so any other Info line logged during the test lands in
    // the list too.
    for (const LogCapture::Line& line : log.Lines())
        if (line.level == LogLevel::Info) lines.push_back(line.text);
    return lines;
}

}  // namespace engine
