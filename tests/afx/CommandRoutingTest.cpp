// Command tables chain to their base class's table; update rules decide whether a
// menu pick runs.
#include "platform/afx/CmdUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests how a command id finds its handler and its update rule through the message maps of a small
// class hierarchy. The handlers append to a shared list of calls, which shows what ran and for
// which object, while the rules write to a CCmdUI that the tests read after DoUpdate.
// AfxExecuteCommand asks the rule before running a handler; OnCmdMsg goes straight to the handler.
constexpr UINT ID_SHARED = 100;    // handled in the base, rule replaced in the derived class
constexpr UINT ID_BASE_ONLY = 101; // handled and ruled only in the base
constexpr UINT ID_DERIVED = 102;   // handled only in the derived class, disabled by its rule
constexpr UINT ID_RANGE_FIRST = 200;
constexpr UINT ID_RANGE_LAST = 209;
constexpr UINT ID_UNHANDLED = 300;

class Base : public CCmdTarget {
public:
    std::vector<std::string> calls;
    bool sharedEnabled = true;

    void OnShared() { calls.push_back("Base::OnShared"); }
    void OnBaseOnly() { calls.push_back("Base::OnBaseOnly"); }
    void OnRange(UINT id) { calls.push_back("Base::OnRange " + std::to_string(id)); }
    // Virtual, so a derived class can replace the rule while the entry in the table of Base stays
    // as it is.
    virtual void OnUpdateShared(CCmdUI* ui) { ui->Enable(sharedEnabled); ui->SetText("base"); }
    void OnUpdateBaseOnly(CCmdUI* ui) { ui->SetCheck(1); }
    // Enables even ids only: 204 passes and 205 is refused.
    void OnUpdateRange(CCmdUI* ui) { ui->Enable(ui->m_nID % 2 == 0); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CCmdTarget)
    ON_COMMAND(ID_SHARED, OnShared)
    ON_COMMAND(ID_BASE_ONLY, OnBaseOnly)
    ON_UPDATE_COMMAND_UI(ID_SHARED, OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_BASE_ONLY, OnUpdateBaseOnly)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnUpdateRange)
END_MESSAGE_MAP()

class Derived : public Base {
public:
    void OnDerived() { calls.push_back("Derived::OnDerived"); }
    void OnUpdateSharedHere(CCmdUI* ui) { ui->Enable(FALSE); ui->SetText("derived"); }
    void OnUpdateDerived(CCmdUI* ui) { ui->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()
};

// ID_SHARED gets a new rule here but no handler, so its handler still comes from the table of
// Base.
BEGIN_MESSAGE_MAP(Derived, Base)
    ON_UPDATE_COMMAND_UI(ID_SHARED, OnUpdateSharedHere)
    ON_COMMAND(ID_DERIVED, OnDerived)
    ON_UPDATE_COMMAND_UI(ID_DERIVED, OnUpdateDerived)
END_MESSAGE_MAP()

// Replaces the base's virtual rule without a table entry of its own.
class VirtualOverride : public Base {
public:
    // Ignores sharedEnabled, which lets a test tell this rule from the one in Base.
    void OnUpdateShared(CCmdUI* ui) override { ui->SetText("override"); ui->Enable(TRUE); }
};

TEST(CommandRouting, DerivedTableIsSearchedBeforeItsBase)
{
    Derived d;
    CCmdUI shared(ID_SHARED);
    EXPECT_TRUE(shared.DoUpdate(&d, TRUE));
    EXPECT_FALSE(shared.m_bEnabled);
    EXPECT_EQ(shared.m_strText, "derived");

    CCmdUI baseOnly(ID_BASE_ONLY);
    EXPECT_TRUE(baseOnly.DoUpdate(&d, TRUE));
    EXPECT_TRUE(baseOnly.m_bEnabled) << "no enable rule, but a handler exists";
    EXPECT_EQ(baseOnly.m_nCheck, 1);

    Base b;
    CCmdUI baseShared(ID_SHARED);
    baseShared.DoUpdate(&b, TRUE);
    EXPECT_TRUE(baseShared.m_bEnabled);
    EXPECT_EQ(baseShared.m_strText, "base");
}

TEST(CommandRouting, CommandsRunOnlyWhenTheirRuleEnablesThem)
{
    Derived d;
    // The first two ids have handlers that their rules disable; ID_UNHANDLED has no handler at
    // all. All three report false and leave the list of calls untouched.
    EXPECT_FALSE(AfxExecuteCommand(&d, ID_SHARED));
    EXPECT_FALSE(AfxExecuteCommand(&d, ID_DERIVED));
    EXPECT_TRUE(AfxExecuteCommand(&d, ID_BASE_ONLY));
    EXPECT_FALSE(AfxExecuteCommand(&d, ID_UNHANDLED));
    EXPECT_EQ(d.calls, std::vector<std::string>{"Base::OnBaseOnly"});

    // Routed directly, without asking the rule, the base's handler is found.
    EXPECT_TRUE(d.OnCmdMsg(ID_SHARED, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(d.calls.back(), "Base::OnShared");
}

TEST(CommandRouting, VirtualRuleIsReplacedThroughTheBaseEntry)
{
    VirtualOverride v;
    // The rule in Base would now disable the item, so an enabled result proves that the override
    // ran.
    v.sharedEnabled = false;
    CCmdUI ui(ID_SHARED);
    ui.DoUpdate(&v, TRUE);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_EQ(ui.m_strText, "override");
}

TEST(CommandRouting, RangesPassTheCommandId)
{
    Derived d;
    // Both ids lie in the range 200 to 209 and share one handler, so only the rule separates them.
    EXPECT_TRUE(AfxExecuteCommand(&d, 204));
    EXPECT_FALSE(AfxExecuteCommand(&d, 205));
    EXPECT_EQ(d.calls, std::vector<std::string>{"Base::OnRange 204"});
}

TEST(CommandRouting, UnhandledItemIsDisabledOnlyWhenAskedTo)
{
    Derived d;
    CCmdUI strict(ID_UNHANDLED);
    // TRUE asks for an item without a handler to be disabled; with FALSE, below, it keeps its
    // enabled state.
    EXPECT_FALSE(strict.DoUpdate(&d, TRUE));
    EXPECT_FALSE(strict.m_bEnabled);
    CCmdUI lenient(ID_UNHANDLED);
    lenient.DoUpdate(&d, FALSE);
    EXPECT_TRUE(lenient.m_bEnabled);
}

TEST(CommandRouting, HandlerProbeReportsTargetWithoutCalling)
{
    Derived d;
    AFX_CMDHANDLERINFO info;
    // Passing an info structure turns the call into a question: it names the object that would
    // handle the command and runs nothing.
    EXPECT_TRUE(d.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &d);
    EXPECT_TRUE(d.calls.empty());
}

}  // namespace
