#pragma once
// The cloud-save service, as far as the options screen asks it: sign-in, connection, a saved copy.
namespace pelloria {

enum class ConnectionStatus { Connected, Disconnected, Unstable };

class CloudSave {
public:
    virtual ~CloudSave() = default;
    virtual bool IsSignedIn() const = 0;
    virtual ConnectionStatus Connection() const = 0;
    virtual bool HasCloudSave() const = 0;
};

// This desktop build has no cloud account: signed out and offline.
class LocalCloudSave : public CloudSave {
public:
    bool IsSignedIn() const override { return false; }
    ConnectionStatus Connection() const override { return ConnectionStatus::Disconnected; }
    bool HasCloudSave() const override { return false; }
};

}  // namespace pelloria
