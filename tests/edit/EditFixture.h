// A model shown in an edit view of a given size, with the scripted host UI
// installed, for the tests of the controller, the dialogs and drawing.
#pragma once

#include "host/ui/ScriptedHostUi.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditView.h"

#include <gtest/gtest.h>

#include <set>

#include <string>

class EditFixture : public ::testing::Test {
protected:
    // A view of 80 x 10 cells of 8 x 16 pixels.
    void SetUp() override
    {
        view.AttachModel(&model);
        ASSERT_TRUE(view.Create(nullptr, "edit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 160), nullptr, 1));
        ctl = view.GetController();
        ASSERT_NE(ctl, nullptr);
    }

    std::string Text() const
    {
        std::string text;
        model.GetEditText(text);
        return text;
    }

    void Key(UINT vk)
    {
        MSG msg = afx::MakeKeyMessage(&view, WM_KEYDOWN, vk);
        AfxDeliverMessage(msg);
    }
    void KeyUp(UINT vk)
    {
        MSG msg = afx::MakeKeyMessage(&view, WM_KEYUP, vk);
        AfxDeliverMessage(msg);
    }
    void Type(const std::string& text)
    {
        for (char c : text) {
            MSG msg = afx::MakeCharMessage(&view, static_cast<unsigned char>(c));
            AfxDeliverMessage(msg);
        }
    }
    void Command(UINT id) { AfxExecuteCommand(ctl, id); }

    hostui::ScriptedHostUi host;
    SECEdit model;
    SECEditView view;
    SECEditController* ctl = nullptr;
};
