// Course files as the learner hands them to the page: a dropped or picked folder, loose
// files, or a zip of them. Every way gives a list of {name, bytes}; folders inside the course
// folder are not course files (the player reads one folder) and are left out.

// The entries of a zip archive, stored or deflated, read with the browser's own inflater.
async function docplayReadZip(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  // The end record: the last 22 bytes, or further back when the archive has a comment.
  let end = -1;
  for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); i--) {
    if (view.getUint32(i, true) === 0x06054b50) { end = i; break; }
  }
  if (end < 0) throw new Error('not a zip archive');
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const files = [];
  for (let n = 0; n < count; n++) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) {
      throw new Error('damaged zip archive');
    }
    const method = view.getUint16(at + 10, true);
    const packed = view.getUint32(at + 20, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extraLength + commentLength;
    if (name.endsWith('/')) continue;
    if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034b50) {
      throw new Error('damaged zip archive');
    }
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (start + packed > bytes.length) throw new Error('damaged zip archive');
    const data = bytes.subarray(start, start + packed);
    let content;
    if (method === 0) {
      content = data.slice();
    } else if (method === 8) {
      const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      content = new Uint8Array(await new Response(stream).arrayBuffer());
    } else {
      throw new Error('zip method ' + method + ' of ' + name + ' is not supported');
    }
    files.push({ path: name, bytes: content });
  }
  return files;
}

// Only the files of the course's own folder: the one holding a configuration (.cnf), or the
// top one. A zip of the folder itself (course/tour.cnf ...) is as good as one of its files.
function docplayCourseFolderOf(files) {
  const folderOf = (path) => path.includes('/') ? path.slice(0, path.lastIndexOf('/') + 1) : '';
  const withConfig = files.filter((f) => /\.cnf$/i.test(f.path)).map((f) => folderOf(f.path));
  withConfig.sort((a, b) => a.split('/').length - b.split('/').length || a.localeCompare(b));
  const folder = withConfig.length ? withConfig[0] : '';
  return files
    .filter((f) => folderOf(f.path) === folder)
    .map((f) => ({ name: f.path.slice(folder.length), bytes: f.bytes }));
}

async function docplayFileBytes(file) {
  return new Uint8Array(await file.arrayBuffer());
}

async function docplayEntryFiles(entry, prefix, out) {
  if (entry.isFile) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    out.push({ path: prefix + entry.name, bytes: await docplayFileBytes(file) });
  } else if (entry.isDirectory) {
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (!batch.length) break;
      for (const child of batch) await docplayEntryFiles(child, prefix + entry.name + '/', out);
    }
  }
}

// Files from a list of File objects (a picker, or a drop without folder entries); a single
// zip among them is opened.
async function docplayFilesOf(fileList) {
  const files = [];
  for (const file of fileList) {
    const path = file.webkitRelativePath || file.name;
    const bytes = await docplayFileBytes(file);
    if (/\.zip$/i.test(file.name)) files.push(...(await docplayReadZip(bytes)));
    else files.push({ path, bytes });
  }
  return docplayCourseFolderOf(files);
}

async function docplayDroppedFiles(dataTransfer) {
  const entries = [];
  for (const item of dataTransfer.items || []) {
    const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
    if (entry) entries.push(entry);
  }
  if (!entries.length || entries.every((e) => e.isFile)) {
    return docplayFilesOf(dataTransfer.files);
  }
  const files = [];
  for (const entry of entries) await docplayEntryFiles(entry, '', files);
  const zips = [];
  for (const f of files) if (/\.zip$/i.test(f.path)) zips.push(...(await docplayReadZip(f.bytes)));
  return docplayCourseFolderOf(files.concat(zips));
}
