// Runs before the program starts. The data folder ($HOME, where the save store and the analytics file
// live) is IndexedDB-backed: it is filled from IndexedDB before main() runs, and Frosting_Persist
// (called by the engine after each committed save and analytics write) copies changes back, one copy
// at a time.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var home = '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  addRunDependency('frosting-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('Frosting: cannot read the browser storage: ' + error);
    removeRunDependency('frosting-data');
  });
});

(function () {
  var busy = false, again = false;
  Module['Frosting_Persist'] = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.error('Frosting: cannot write the browser storage: ' + error);
      else console.log('Frosting: browser storage written');
      if (again) { again = false; Module['Frosting_Persist'](); }
    });
  };
})();

// A page parameter input-script=URL (a file served beside the page) becomes --input-script: the file is
// fetched into the program's file system before main() runs.
Module['preRun'].push(function () {
  var args = Module['arguments'] || [];
  var at = args.indexOf('--input-script');
  if (at < 0 || at + 1 >= args.length) return;
  FS.mkdirTree('/tmp/page');
  FS.createPreloadedFile('/tmp/page', 'input-script.json', args[at + 1], true, false);
  args[at + 1] = '/tmp/page/input-script.json';
});
