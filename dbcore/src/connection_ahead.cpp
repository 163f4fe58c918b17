/*
 * Opens a connection on a thread of its own, so that a later Connect with the same data can take
 * it over instead of waiting for the whole opening. The constructor starts the thread and puts the
 * state into a process-wide slot; pTakeConnectionAhead empties the slot, waits for the thread and
 * hands the connection out. The destructor withdraws an offer still standing, joins the thread and
 * lets go of a connection nobody took. The slot holds one offer, and a newer one replaces it.
 */
#include "tabulo/connection_ahead.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "fundel/convert.h"
#include "odbc/connection.h"

struct CConnectionAhead::SState {
  SConnectionData data;  // the password once the thread has it
  std::function<std::string()> password;
  std::mutex mutex;
  std::condition_variable opened;
  bool oDone = false;
  bool oTaken = false;
  ConnectionPtr pConnection;
  std::thread thread;
};

namespace {
std::mutex gOfferedMutex;
std::shared_ptr<CConnectionAhead::SState> gpOffered;

void OpenAhead(CConnectionAhead::SState& state) {
  ConnectionPtr connection;
  std::string password;
  try {
    password = state.password();
    connection = odbc::CConnection::Create();
    if (connection)
      connection->Open(sToWString(state.data.sConnection), sToWString(state.data.sUserID),
                       sToWString(password));
  } catch (...) {  // the Connect that would take it opens again and reports why
    connection.reset();
  }
  // Password, connection and oDone change under one lock, so a waiter that sees oDone also sees
  // the other two.
  std::lock_guard lock(state.mutex);
  state.data.sPassword = std::move(password);
  state.pConnection = std::move(connection);
  state.oDone = true;
  state.opened.notify_all();
}
}  // namespace

CConnectionAhead::CConnectionAhead(std::string connection, std::string user, std::function<std::string()> password)
    : mpState(std::make_shared<SState>()) {
  mpState->data.sConnection = std::move(connection);
  mpState->data.sUserID = std::move(user);
  mpState->password = std::move(password);
  try {
    // The thread gets a plain pointer; the state outlives it because the destructor joins before
    // releasing mpState.
    mpState->thread = std::thread([state = mpState.get()] { OpenAhead(*state); });
  } catch (const std::system_error&) {
    return;  // no thread: nothing is offered, the Connect opens as usual
  }
  std::lock_guard lock(gOfferedMutex);
  gpOffered = mpState;
}

CConnectionAhead::~CConnectionAhead() {
  {
    std::lock_guard lock(gOfferedMutex);
    // A newer object may have replaced the offer; only this object's own is withdrawn.
    if (gpOffered == mpState) gpOffered.reset();
  }
  if (mpState->thread.joinable()) mpState->thread.join();
  mpState->pConnection.reset();
}

bool CConnectionAhead::oWasTaken() const {
  std::lock_guard lock(mpState->mutex);
  return mpState->oTaken;
}

ConnectionPtr pTakeConnectionAhead(const SConnectionData& data) {
  std::shared_ptr<CConnectionAhead::SState> state;
  {
    std::lock_guard lock(gOfferedMutex);
    if (!gpOffered || gpOffered->data.sConnection != data.sConnection || gpOffered->data.sUserID != data.sUserID)
      return nullptr;
    // Taking the offer out under the lock lets just one caller have it.
    state = std::move(gpOffered);
    gpOffered.reset();
  }
  std::unique_lock lock(state->mutex);
  state->opened.wait(lock, [&] { return state->oDone; });
  // Opened with another password: left to its owner to close.
  if (state->data.sPassword != data.sPassword) return nullptr;
  // Set before the move below empties pConnection; stays false when the opening failed.
  state->oTaken = state->pConnection != nullptr;
  return std::move(state->pConnection);
}
