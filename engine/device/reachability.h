#pragma once
// Whether this machine has a way out to a network: an interface that is up and carries an
// address other than a loopback or link-local one.
namespace engine {

// Reads the machine's interfaces now (a system call; the device service caches the answer).
bool HasNetworkRoute();

} // namespace engine
