// What the SCORM browser tests share: a local web server for the runtime page, scorm-again
// from node_modules and an unpacked package (a learning management system serves its SCOs
// from one origin, which file:// pages are not), and the test course built and published.
import { createServer } from 'node:http';
import { readFileSync, writeFileSync, cpSync, existsSync, statSync } from 'node:fs';
import { join, normalize, extname, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { temporaryFolder, docenta } from './support.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const courseSource = join(here, 'scorm_course');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.xml': 'application/xml' };

// Serves each prefix of roots ('/sco/' → a folder) and nothing else; resolves to the base URL.
export function serve(roots) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    for (const [prefix, folder] of Object.entries(roots)) {
      if (!path.startsWith(prefix)) continue;
      const file = normalize(join(folder, path.slice(prefix.length)));
      if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) break;
      response.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream' });
      response.end(readFileSync(file));
      return;
    }
    response.writeHead(404);
    response.end();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      server.base = `http://127.0.0.1:${server.address().port}`;
      resolve(server);
    });
  });
}

export const runtimeRoots = {
  '/scorm-again/': join(here, 'node_modules', 'scorm-again', 'dist'),
  '/runtime/': here,
};

// docenta publish --scorm VERSION of the test course, unpacked: the folder and the zip's names.
export function publishedPackage(version, source = courseSource) {
  const dir = temporaryFolder();
  const zip = join(dir, 'moons.zip');
  docenta(['publish', '--scorm', version, source, '-o', zip]);
  const sco = join(dir, 'sco');
  const names = execFileSync('python3', ['-c', `import zipfile,sys
z = zipfile.ZipFile(sys.argv[1])
z.extractall(sys.argv[2])
print('\\n'.join(z.namelist()))`, zip, sco], { encoding: 'utf8' }).trim().split('\n');
  return { sco, names, zip };
}

// The test course built as the player reads it, for headless runs.
export function builtCourse() {
  const dir = join(temporaryFolder(), 'moons');
  docenta(['build', courseSource, '-o', dir]);
  return dir;
}

// A copy of the test course's source without its pass score.
export function courseWithoutPassScore() {
  const dir = join(temporaryFolder(), 'moons');
  cpSync(courseSource, dir, { recursive: true });
  const toml = join(dir, 'course.toml');
  writeFileSync(toml, readFileSync(toml, 'utf8').replace(/^pass_score = .*$/m, ''));
  return dir;
}
