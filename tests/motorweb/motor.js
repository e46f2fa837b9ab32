// Runs the web page's engine under Node.js on a file, as liquidar would run
// on it, and prints what the engine gives.
//
//   node motor.js MOTOR.js lineas|planilla-json|planilla-csv|planilla-tabla ARCHIVO detalle|- EPOCH
// lineas: each line through haberes_linea, one output line each (blank
// lines give an empty line); planilla-json / -csv / -tabla: the whole file
// through haberes_planilla; the exit status is then haberes_estado().
'use strict';
const fs = require('fs');
const path = require('path');

const [motor, modo, archivo, detalletexto, epochtexto] = process.argv.slice(2);
const detalle = detalletexto === 'detalle' ? 1 : 0;
const epoch = Number(epochtexto);

require(path.resolve(motor))().then((m) => {
  const texto = fs.readFileSync(archivo, 'utf8');
  // The exact bytes out, a byte order mark included.
  const llamar = (f, t, ...resto) => {
    const n = m.lengthBytesUTF8(t) + 1;
    const p = m._malloc(n);
    m.stringToUTF8(t, p, n);
    const r = f(p, ...resto);
    m._free(p);
    return Buffer.from(m.HEAPU8.slice(r, r + m._haberes_largo()));
  };
  if (modo === 'lineas') {
    const lineas = texto.split('\n');
    if (lineas.length > 0 && lineas[lineas.length - 1] === '') lineas.pop();
    const salida = lineas.map((l) => llamar(m._haberes_linea, l, detalle, epoch));
    process.stdout.write(Buffer.concat(salida.flatMap((b) => [b, Buffer.from('\n')])));
    return;
  }
  const csv = { 'planilla-json': 0, 'planilla-csv': 1, 'planilla-tabla': 2 }[modo];
  const entrada = archivo.endsWith('.csv') ? 1 : 0;
  process.stdout.write(llamar(m._haberes_planilla, texto, entrada, csv, detalle, epoch));
  process.exitCode = m._haberes_estado();
});
