#pragma once

#include "ConfigStore.h"

// The installation's configuration (group "Option"): automatic sign-in, start at log-on, the
// first-run flag and the last account's sign-in values. The id is stored encrypted; the refresh token
// and the password are encrypted twice, the inner key derived from the stored id, so they can be
// read only while the same id is stored. Used on the GUI thread.
class GlobalConfig : public ConfigStore
{
    Q_OBJECT
public:
    GlobalConfig(QSettings::Format format, QSettings::Scope scope, const QString& organization,
                 const QString& application, QObject* parent = nullptr);
    ~GlobalConfig() override;

    void ReadBytes(const QString& group, const QString& key, QByteArray& out) const;
    void ReadBool(const QString& group, const QString& key, bool& out) const;
    void WriteBytes(const QString& group, const QString& key, const QByteArray& bytes);
    void WriteBool(const QString& group, const QString& key, bool on);
    void RemoveKey(const QString& group, const QString& key);

    bool GetAutoLogin() const;
    void SetAutoLogin(bool on);
    // True while the key is absent.
    bool GetAutoRunOnBoot() const;
    // Stores the choice and brings the log-on start entry in line with it; false when either failed.
    bool SetAutoRunOnBoot(bool on);
    // Writes (true) or removes (false) the log-on start entry of the running program; false on failure.
    bool SetRunOnBoot(bool on);
    bool GetPrevExecute() const;
    // true stores true; false removes the key.
    void SetPrevExecute(bool on);

    QString GetId() const;
    // An empty id removes the key.
    void SetId(const QString& id);
    QString GetToken() const;
    // An empty token removes the key; without a stored id nothing is written.
    void SetToken(const QString& token);
    QString GetData() const;
    void SetData(const QString& data);
    // What the last file or folder picker left for the next one (its places, history, list header
    // and view), in the dialog's own saved form.
    QByteArray GetFileDialogState() const;
    void SetFileDialogState(const QByteArray& state);

private:
    QString ReadSecret(const QString& key) const;
    void WriteSecret(const QString& key, const QString& value);
};

// (Re)creates the installation configuration of the edition's firm and product, parented to the
// application object, and makes it the current one.
GlobalConfig* CreateGlobalConfig();
// The current installation configuration; null before CreateGlobalConfig.
GlobalConfig* GetGlobalConfig();
