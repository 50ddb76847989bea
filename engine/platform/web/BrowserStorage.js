// Before the game starts: the data folder is IndexedDB's (IDBFS), filled from the browser's storage.
// A browser that keeps no storage (a private window that refuses IndexedDB) leaves the folder in memory
// for the run, with a line on the console.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('browser-storage');
    FS.syncfs(true, function (error) {
        if (error) {
            err('the data folder is not kept this run: the browser\'s storage cannot be read (' + error + ')');
        }
        removeRunDependency('browser-storage');
    });
});
