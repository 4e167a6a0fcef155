// The purchase client's network and windows entry points: the login (ShowLoginDialog,
// EnsureLogin), the two purchases from the main window (DoDaigou, DoHemai) and the desktop
// keyring behind webuser::ISecretStore.
#pragma once
#include <memory>
#include <string>

#include "unt_HttpClient.h"
#include "unt_WebUser.h"

class QWidget;

// The login dialog, both edits preset when given; true when it closed with OK.
bool ShowLoginDialog(const std::string& identifier = {}, const std::string& password = {}, QWidget* parent = nullptr);
// Logged in already (and not forced): true at once; else the dialog, then LoggedIn.
bool EnsureLogin(bool force, QWidget* parent = nullptr);
// The purchase credentials from the logged-in user.
void TakeLoginCredentials();
// Whether the service's base may carry signed requests and is set (no placeholder host); its
// warning when not.
bool CheckServiceBase();
// A request of the service: the program's headers and proxy, the purchase client's cap and
// wait, and the address rule of signed requests on it and on every redirect hop.
THttpRequest SignedRequest(const std::string& url);
// The confirmation dialogs (after a login when none was made); true when one closed with OK.
bool DoDaigou(const TPurchase& purchase, QWidget* parent = nullptr);
bool DoHemai(const TPurchase& purchase, QWidget* parent = nullptr);

// The desktop keyring (Secret Service through QtKeychain); fails quietly without one.
std::unique_ptr<webuser::ISecretStore> MakeKeyringStore();
