// Puts the web player's page together: the template with the module's script, the page's
// scripts and the WebAssembly binary (deflated, then base64) inside it, so that the page is
// one file that makes no request anywhere.
// Usage: node assemble_page.mjs TEMPLATE_DIR MODULE_JS MODULE_WASM OUTPUT
import { readFileSync, writeFileSync, renameSync } from 'node:fs';
import { deflateRawSync, constants } from 'node:zlib';
import { join } from 'node:path';

const [sourceDir, moduleJs, moduleWasm, output] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
// Inside a script element "</script" would end it early.
const inScript = (text) => text.replaceAll('</script', '<\\/script');

const wasm = deflateRawSync(readFileSync(moduleWasm), { level: constants.Z_BEST_COMPRESSION });
const scripts = [
  `const DOCPLAY_WASM_DEFLATED = "${wasm.toString('base64')}";`,
  read(moduleJs),
  read(join(sourceDir, 'course_files.js')),
  read(join(sourceDir, 'docplay_page.js')),
].map(inScript).join('\n');
const template = read(join(sourceDir, 'docplay.html'));
if (!template.includes('/*@DOCPLAY_SCRIPTS@*/')) throw new Error('the template has no script slot');
writeFileSync(output + '.part', template.replace('/*@DOCPLAY_SCRIPTS@*/', () => scripts));
renameSync(output + '.part', output);
