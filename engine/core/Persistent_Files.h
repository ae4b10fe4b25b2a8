#pragma once

namespace Engine {

// Says that files under the data folder changed and should outlive the program. On the desktop the
// file system already keeps them and this does nothing. In the browser the data folder lives in the
// page's memory over IndexedDB: this starts copying what changed there (one copy at a time; a request
// during a copy runs another once it ends), so a reload finds the last committed save.
void Persist_Files();

} // namespace Engine
