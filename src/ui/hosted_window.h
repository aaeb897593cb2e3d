#pragma once
// A working window shown inside a host window (the main window or another working window):
// a child widget with a title bar of its own, a close box, and dragging within the host. The
// keyboard stays in the window in front: Tab goes round its controls, and a press anywhere in a
// window brings it in front with the windows that host it.
// Being a QObject child of its host, `host->findChild<SomeWindow*>()` tells whether it is loaded.

#include <QPointer>
#include <QSize>
#include <QWidget>

class QLabel;

namespace ui {

class HostedWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 26;

    // `outerSize` is the form's size, title bar included. The window is destroyed on close.
    HostedWindow(QWidget* host, const QString& title, QSize outerSize);

    // The client area below the title bar, where the form's controls stand.
    QWidget* body() const { return body_; }

    // The catalogue, the receipt windows and the sales window are hidden, not closed, when the
    // user logs out; the others stay as they are.
    bool hidesOnLogout() const { return hidesOnLogout_; }
    void setHidesOnLogout(bool hides) { hidesOnLogout_ = hides; }

    // Where the keyboard goes when this window comes in front: the control of its own that last
    // had it, else the one its created event chose, else its first control in the tab order,
    // else the window itself.
    QWidget* keyboardControl() const;

protected:
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool canHaveKeyboard(QWidget* control) const;
    bool isTabStop(QWidget* control) const;
    QWidget* tabStopAfter(const QWidget* from, bool next) const;
    friend bool tabIntoWindowInFront(QWidget* host, bool next);

    QLabel* title_;
    QWidget* titleBar_;
    QWidget* body_;
    // Qt's record of a window's focus follows the keyboard into the windows nested in it, so the
    // control of its own that last had the keyboard is kept here.
    QPointer<QWidget> lastFocus_;
    bool hidesOnLogout_ = false;
};

enum class Placement {
    Centred,   // centreInHost
    TopLeft,   // left 0, top 0
    Fixed,     // left 100, top 30
};

// Makes `window` a child of `host`, places it and shows it in front, and gives it the keyboard:
// its `keyboardControl`, and the host's top-level window is activated (the keyboard may be with
// another top-level window, such as the navigation panel).
void openHostedWindow(HostedWindow* window, QWidget* host, Placement placement);

// Raises and activates a top-level window; its focus widget gets the keyboard.
void takeKeyboard(QWidget* topLevel);

// Tab (`next`) or Shift+Tab from a control of `host`'s own goes into the window shown in front in
// it, nested windows included: to its first control in the tab order, or its last. False while
// `host` shows no window, and the keyboard is left where it is.
bool tabIntoWindowInFront(QWidget* host, bool next);

// Shows the `Window` that `host` has loaded as it stands, or builds one as
// Window(arguments..., host); either way at its placement, in front. Gives the window.
template <typename Window, typename Host, typename... Arguments>
Window* openOnce(Host* host, Placement placement, Arguments&&... arguments) {
    auto* window = host->template findChild<Window*>();
    if (!window) window = new Window(std::forward<Arguments>(arguments)..., host);
    openHostedWindow(window, host, placement);
    return window;
}

// left = host width / 2 - window width / 2, top likewise, truncated toward zero, outer sizes;
// a window larger than its host gets a negative position.
void centreInHost(QWidget* window, QWidget* host);

}  // namespace ui
