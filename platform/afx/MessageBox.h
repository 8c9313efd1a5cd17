// Message boxes: a text, a caption and MB_ flags, answered with an ID_ value by the host.
#pragma once

#include "platform/afx/AfxTypes.h"

#include <string>
#include <vector>

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

// The framework's standard save-changes prompt: "Save changes to %1?".
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF000;

// Shows text with the application's title as caption; answers the button chosen.
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(const std::string& text, UINT nType = MB_OK, UINT nIDHelp = 0);
// Shows string resource nIDPrompt (AfxLoadString).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
// Shows text with a caption of its own (CWnd::MessageBox); a null caption is "Error".
int AfxMessageBoxWithCaption(const char* lpszText, const char* lpszCaption, UINT nType);

namespace afx {
// The buttons of an MB_ type, in order, as ID_ answers.
std::vector<int> MessageBoxButtons(UINT nType);
// The answer of the default button of an MB_ type.
int MessageBoxDefaultAnswer(UINT nType);
// The caption AfxMessageBox gives: the application title, "Vedra".
const std::string& ApplicationTitle();
}
