// Before the game starts: the data folder is IndexedDB's (IDBFS), filled from the browser's storage, and
// the page holds the browser's lock on it, so that a second tab of the game cannot overwrite the first
// one's progress. A browser that keeps no storage (a private window that refuses IndexedDB) leaves the
// folder in memory for the run, and the game then keeps its preferences in memory only and says so; a
// browser without the lock API lets every tab play.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('browser-storage');
    FS.syncfs(true, function(error) {
        if (error) {
            Module.twinPawsStorageRefusal = 'the browser\'s storage cannot be read (' + error + ')';
            err('the data folder is not kept this run: ' + Module.twinPawsStorageRefusal);
        }
        removeRunDependency('browser-storage');
    });
    if (navigator.locks) {
        addRunDependency('data-folder-lock');
        navigator.locks.request('twinpaws-data-folder', {ifAvailable: true}, function(lock) {
            Module.twinPawsDataFolderTaken = lock === null;
            removeRunDependency('data-folder-lock');
            // Held for the life of the page.
            return lock === null ? undefined : new Promise(function() {});
        });
    }
});
