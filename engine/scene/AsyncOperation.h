#pragma once
// A scene load (or unload) in the background: its progress, whether it is done, and whether the
// loaded scene may activate. A load stops at 0.9 until activation is allowed.
namespace engine {

class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    bool _allowSceneActivation = true;
};

}  // namespace engine
