/*
 * Lets the user edit the search pattern, which belongs to the caller and is reached by reference.
 * The constructor wires the buttons and then runs FormCreate, which fills in the texts, writes the
 * caller's label and sizes the window. The search button stores the pattern, updates the label and
 * accepts; the cancel button only rejects, so the caller's pattern stays as it was.
 */
#include "app/search.h"

#include "ui_search.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "app/labels.h"
#include "app/pictures.h"
#include "app/screentext.h"
#include "app/winbounds.h"
#include "engine/appstate.h"
#include "platform/core/rtl.h"
#include "platform/qt/guarded.h"
#include "platform/qt/regions.h"
#include "texts/messtext.h"

TfrmSearch* frmSearch = nullptr;

namespace {

constexpr int CornerW = 15;
constexpr int CornerH = 15;
constexpr int kDesignWidth = 542;
constexpr int kDesignHeight = 110;
constexpr int kEdgeRoom = 8;

// The caption of the framework's own cancel button, in the language Qt
// speaks here.
QString StandardCancelText()
{
    // The button box is never shown; it is made only to read the translated text of its cancel
    // button, and is gone on return.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

namespace zapp {

QString SearchLabelCaption(int screenLang, int listLang, const std::string& pattern, bool evenBlank)
{
    if (!evenBlank && rtl::IsBlank(pattern))
        return QString();
    // The two parts are converted separately because they can be in different code pages; joining
    // the bytes first would garble one of them.
    return ToQ(screenLang, SearchCaption(screenLang) + ": ") + ToQ(listLang, pattern);
}

} // namespace zapp

TfrmSearch::TfrmSearch(std::string& searchText, QLabel* searchLabel, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmSearch>()), m_searchText(searchText),
      m_searchLabel(searchLabel)
{
    m_ui->setupUi(this);
    // A newer dialog takes this pointer over while older ones may still exist.
    frmSearch = this;
    m_ui->btnSearch->setIcon(zapp::SearchIcon());
    m_ui->BitBtn1->setText(StandardCancelText());
    m_ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    connect(m_ui->btnSearch, &QPushButton::clicked, this, platform::GuardedSlot([this](bool) { btnSearchClick(); }));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, platform::GuardedSlot([this](bool) { BitBtn1Click(); }));

    platform::Guarded([this] { FormCreate(); });
}

TfrmSearch::~TfrmSearch()
{
    // An older dialog freed late must not clear the pointer to a newer one.
    if (frmSearch == this)
        frmSearch = nullptr;
}

void TfrmSearch::FormCreate()
{
    const int l = common::ScreenLang;
    const int a = common::LangA;
    setWindowTitle(zapp::ToQ(l, messtext::Msg(l, 119)));

    zapp::ApplyLangFont(m_ui->btnSearch, l);
    m_ui->btnSearch->setText(zapp::ToQ(l, messtext::Msg(l, 119)));
    zapp::ApplyLangFont(m_ui->lbText, l);
    zapp::SetLabelCaption(m_ui->lbText, zapp::ToQ(l, zapp::SearchCaption(l)));
    zapp::ApplyLangFont(m_ui->edSearch, l);
    m_ui->edSearch->setText(zapp::ToQ(a, m_searchText));
    zapp::ApplyLangFont(m_ui->lbDesc, l);
    zapp::SetLabelCaption(m_ui->lbDesc, zapp::ToQLines(l, zapp::SearchButtonHint(l)));
    if (m_searchLabel != nullptr)
        zapp::SetLabelCaption(m_searchLabel, zapp::SearchLabelCaption(l, a, m_searchText, false));

    // The window manager draws the frame outside the client area: the design
    // size is the client's, grown where a description in a wider font or of
    // more lines needs it.
    const QRect desc = m_ui->lbDesc->geometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1. A description whose
    // right() is 560 needs 560 + 1 + 8 = 569, more than the design width of 542, so the window
    // grows; one ending at 500 leaves it at 542.
    resize(std::max(kDesignWidth, desc.right() + 1 + kEdgeRoom), std::max(kDesignHeight, desc.bottom() + 1 + kEdgeRoom));
    // The outline is made from the current width and height, so it has to follow the resize.
    platform::SetWindowOutline(this, width(), height(), CornerW, CornerH);
    zapp::CentreOnPrimaryScreen(*this);
}

void TfrmSearch::btnSearchClick()
{
    // The pattern is stored before accept, so a caller that sees the dialog accepted already finds
    // the new text in its own string.
    m_searchText = zapp::FromQ(common::LangA, m_ui->edSearch->text());
    if (m_searchLabel != nullptr)
        zapp::SetLabelCaption(m_searchLabel,
                              zapp::SearchLabelCaption(common::ScreenLang, common::LangA, m_searchText, true));
    accept();
}

void TfrmSearch::BitBtn1Click()
{
    reject();
}
