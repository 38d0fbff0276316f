// The splash window: the first window on the screen, up while start-up
// reads the control and data files, showing the load progress.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/progress.h"

namespace Ui {
class TfrmSplash;
}

class TfrmSplash : public QWidget, public common::LoadProgress {
    Q_OBJECT
public:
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
    void ProcessMessages() override;

    // The bar's range maximum and position as last set.
    int32_t BarMax() const { return m_barMax; }
    int32_t BarPosition() const { return m_barPosition; }

private:
    std::unique_ptr<Ui::TfrmSplash> m_ui;
    int32_t m_barMax = 0;
    int32_t m_barPosition = 0;
};

// The one splash window of the run, or nullptr once start-up has removed it.
extern TfrmSplash* frmSplash;

// Hides and frees frmSplash and stops the load progress reaching it.
void RemoveSplash();
