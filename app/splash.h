// The splash window: the first window on the screen, up while start-up
// reads the control and data files, showing the load progress.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/progress.h"

namespace Ui {
class TfrmSplash;
}

// The loader reports every record, but the eye takes in about one picture a
// frame: the counter and the bar are drawn, and pending window messages run,
// at most once per FrameMs by a monotonic clock. The last values reported
// are always drawn, before the step's text changes and before the window
// goes.
class TfrmSplash : public QWidget, public common::LoadProgress {
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;
    static constexpr int64_t FrameMs = 16;

    // Creates the window hidden and runs FormCreate, which makes it the
    // receiver of the engine's load progress.
    explicit TfrmSplash(QWidget* parent = nullptr);
    ~TfrmSplash() override;

    // Shows the window centred on the desktop and has it painted at once.
    void ShowAndPaint();

    void FormCreate();

    Ui::TfrmSplash* Form() const { return m_ui.get(); }

    void SetLabel1(const std::string& text) override;
    void SetProgress1(const std::string& text, int fontLang) override;
    void SetProgress2(const std::string& text) override;
    void SetBarMax(int32_t max) override;
    void SetBarPosition(int32_t position) override;
    // Draws the counter and the bar as last set and lets pending window
    // messages run, when a frame is due.
    void ProcessMessages() override;
    // Draws the counter and the bar when they changed since the last frame,
    // and then lets pending window messages run.
    void FinishFrame();

    // The bar's range maximum and position as last set.
    int32_t BarMax() const { return m_barMax; }
    int32_t BarPosition() const { return m_barPosition; }

    // Replaces the frame clock (tests).
    void SetClock(Clock clock);

private:
    // Puts the reported counter and bar position into their controls.
    void DrawPending();
    // Draws the pending values and lets pending window messages run.
    void ShowFrame();

    std::unique_ptr<Ui::TfrmSplash> m_ui;
    int32_t m_barMax = 0;
    int32_t m_barPosition = 0;
    Clock m_clock;
    // Reported, not yet drawn.
    std::string m_counter;
    bool m_counterPending = false;
    bool m_barPending = false;
    // A frame is due at once after a change of the step's texts.
    bool m_frameDue = false;
    int64_t m_lastFrame = 0;
};

// The one splash window of the run, or nullptr once start-up has removed it.
extern TfrmSplash* frmSplash;

// Hides and frees frmSplash and stops the load progress reaching it.
void RemoveSplash();
