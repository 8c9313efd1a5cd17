// The factory and the editor objects: the object count they keep and the
// current editor the child frames answer with.
#include "quill/component/ChildFrame.h"
#include "quill/component/ComponentState.h"
#include "quill/component/MyHalvEditor.h"
#include "quill/component/MyHalvEditorFactory.h"

#include <gtest/gtest.h>

namespace quill::component {
namespace {

// An editor made through the factory's IClassFactory face, as the host makes one.
CMyHalvEditor* MakeEditor(CMyHalvEditorFactory& factory)
{
    // The pointer comes back untyped and must first be read as the interface that was asked for;
    // casting it straight to the class would skip any adjustment between base and derived
    // addresses. The caller holds one reference and has to release it.
    void* editor = nullptr;
    EXPECT_EQ(factory.CreateInstance(nullptr, IID_IHalvEditor, &editor), S_OK);
    return static_cast<CMyHalvEditor*>(static_cast<CHalvEditor*>(static_cast<IHalvEditor*>(editor)));
}

TEST(ComponentEntry, TwoFactoriesInARowAndTheFrameAnswersWithTheLastEditor)
{
    // The count is shared by the whole process, so each test must start from zero and release all
    // it made.
    ASSERT_EQ(ProcessState().objectCount, 0);
    auto* first = new CMyHalvEditorFactory;
    auto* second = new CMyHalvEditorFactory;
    EXPECT_EQ(ProcessState().objectCount, 2);

    CMyHalvEditor* a = MakeEditor(*first);
    CMyHalvEditor* b = MakeEditor(*second);
    CMyHalvEditor* c = MakeEditor(*first);
    ASSERT_TRUE(a && b && c);
    // Two factories and three editors make five.
    EXPECT_EQ(ProcessState().objectCount, 5);

    CChildFrame frame;
    // The latest editor wins, whichever factory made it: `c` came from the first one.
    EXPECT_EQ(frame.GetHalvEditor(), c);
    EXPECT_EQ(frame.GetResourceID(), 160u);
    first->Release();
    second->Release();
    // Editors outlive their factories, so 5 - 2 = 3 objects remain.
    EXPECT_EQ(ProcessState().objectCount, 3);

    c->Release();
    // The frame does not fall back to `a` or `b`, though both are still alive.
    EXPECT_EQ(frame.GetHalvEditor(), nullptr) << "the frame never answers with an editor that is gone";
    EXPECT_EQ(frame.GetCorvoApplication(), nullptr);
    a->Release();
    b->Release();
    EXPECT_EQ(ProcessState().objectCount, 0);
}

TEST(ComponentEntry, LockServerCountsAndEditorTellsItsResources)
{
    auto* factory = new CMyHalvEditorFactory;
    // The calls are crossed on purpose: a lock taken by one pair of methods is undone by the
    // other, so both must work on the same count.
    factory->LockServer(TRUE);
    EXPECT_EQ(factory->DecrementLockCount(), 1);
    factory->IncrementLockCount();
    factory->LockServer(FALSE);
    EXPECT_EQ(ProcessState().objectCount, 1);

    CMyHalvEditor* editor = MakeEditor(*factory);
    factory->Release();
    EXPECT_EQ(editor->GetResourceID(), 160u);
    EXPECT_EQ(editor->GetResourceModuleName(), "QuillRes");
    EXPECT_EQ(editor->GetResourceModule(), nullptr);

    // The caller owns the new template, and it does not add to the object count checked below.
    std::unique_ptr<CDocTemplate> docTemplate(editor->CreateDocTemplate());
    ASSERT_NE(docTemplate, nullptr);
    EXPECT_TRUE(docTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)));
    EXPECT_EQ(docTemplate->GetResourceID(), 160u);
    editor->Release();
    EXPECT_EQ(ProcessState().objectCount, 0);
}

}  // namespace
}  // namespace quill::component
