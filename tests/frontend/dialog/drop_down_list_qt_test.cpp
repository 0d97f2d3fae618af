// The open list of a drop-down list shows up to 30 items before it scrolls,
// whatever height its template gives: a one-list dialog, filled with n items by
// its initialisation data.
// Linux only: on Windows common controls 6 set this limit, not our code.
#include "dialog_harness.h"
#include "qt/qt_widgets.h"
#include "res/tolmira_resources.h"
#include "resources.h"
#include "styles.h"
#include "wait.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kListDialog = 900;
constexpr int kList = 1000;

// A dialog whose list's template height (30 units) gives room for 2 items.
class ListDialog {
public:
    explicit ListDialog(int items)
    {
        for (int i = 0; i < items; ++i)
            m_texts.push_back("item " + std::to_string(i));
        for (const std::string& text : m_texts)
            m_init.push_back({kList, CB_ADDSTRING, text.c_str()});
        m_template = {kListDialog, "list", 0, 0, 120, 60,
                      WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0,
                      "ＭＳ Ｐゴシック", 9, 1, &m_row, 1, m_init.data(), m_init.size(),
                      nullptr, 0};
        m_dialogs[0] = &m_template;
        m_module = {m_dialogs, 1, nullptr, 0, nullptr, 0, nullptr};
        AfxSetResources(m_module);
    }
    ~ListDialog() { AfxSetResources(TolmiraResources()); }

private:
    std::vector<std::string> m_texts;
    std::vector<DialogInitRecord> m_init;
    ControlRow m_row{kList, ControlClass::ComboBox, nullptr, 0, 10, 10, 60, 30,
                     WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    DialogTemplate m_template{};
    const DialogTemplate* m_dialogs[1] = {};
    ResourceModule m_module{};
};

TEST(DropDownList, ShowsUpTo30ItemsBeforeItScrolls)
{
    struct Case {
        int items;
        int shown;
        bool scrolls;
    };
    const Case cases[] = {{1, 1, false}, {13, 13, false}, {30, 30, false}, {31, 30, true},
                          {45, 30, true}};
    for (const Case& c : cases) {
        ListDialog resources(c.items);
        CDialog dialog(kListDialog);
        RunModal(dialog, [&] {
            auto* combo = Control<QComboBox>(kList);
            ASSERT_NE(combo, nullptr);
            ASSERT_EQ(combo->count(), c.items);
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }, SpinEvents));
            int shown = 0;
            for (int row = 0; row < combo->count(); ++row)
                if (view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 0))))
                    ++shown;
            EXPECT_EQ(shown, c.shown) << c.items << " items";
            EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.scrolls) << c.items << " items";
            combo->hidePopup();
            dialog.EndDialog(IDCANCEL);
        });
    }
}

} // namespace
