// Stored passwords: the logon history in the registry and the logon sections
// of session files keep passwords as hexadecimal DES cipher text, with a key
// derived from a short key text. The cipher is reversible by design (the
// unattended runs need the password back), so it only keeps passwords out of
// plain sight; the files that hold it are made readable by their owner only.
#pragma once

#include <QString>

// The key text the cipher key is derived from. A setting: the default
// "80716" is what existing session files and history entries were written
// with; cipher text written under one key text reads back only under it.
QString DefaultPasswordKeyText();
QString GetPasswordKeyText();
void SetPasswordKeyText(const QString &keyText);
// Reads the setting: "PasswordKeyText" of section "Security" in the INI file
// (by default "config.ini" in the program's data folder); missing or empty
// gives the default. The program entry calls it once at start.
void LoadPasswordKeyText(const QString &configFile);
void LoadPasswordKeyText();

// Whether the cipher can keep the password unchanged. It keeps only the low
// byte of each character and drops code-0 characters at the end, so a
// character above U+00FF or a trailing code 0 would come back changed.
// On false, *why (when given) says what is wrong, in the user's words.
bool IsPasswordStorable(const QString &password, QString *why = nullptr);

// The password as upper-case hexadecimal cipher text ("" for ""). Raises an
// Exception with IsPasswordStorable's text for a password it cannot keep,
// rather than storing a changed one.
QString EncryptPassword(const QString &password);
// Back from the cipher text; "Error: not a Hex String" for text that is no
// hexadecimal; an odd last digit and a partial last block are ignored.
QString DecryptPassword(const QString &cipherText);

// Makes a file readable and writable by its owner only (creating it empty
// when missing), for files that hold enciphered passwords. Raises an
// Exception naming the file when that cannot be done.
void MakeFileUserOnly(const QString &fileName);
