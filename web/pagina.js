// The receipt page: moves the data between the form and the engine compiled
// from the program's own C++ computation. It holds no pay rule: every amount,
// text and message of the receipt comes from the engine, exactly as liquidar
// prints it. User text only ever goes into the page as text (textContent,
// value), never as markup.
'use strict';

(function () {
  // The keys of an input line, in the order of the data entry window: the
  // order in which the desktop program writes its data file.
  const CLAVES = [
    ['docente', 'texto'], ['basecalculo', 'base'], ['codigocargo', 'cargo'],
    ['punbas', 'cargo'], ['compbas', 'cargo'], ['proljor', 'cargo'], ['jorcom', 'cargo'],
    ['tardif', 'cargo'], ['cargox', 'cargo'],
    ['numerohorasmed', 'texto'], ['numerohorassup', 'texto'], ['numhorascod06', 'texto'],
    ['numhorasincen', 'texto'], ['numhorascod113', 'texto'],
    ['antiguedad', 'antiguedad'], ['opincentivo', 'logico'], ['zona', 'zona'],
    ['dinasist', 'texto'], ['transporte', 'logico'], ['cantkm', 'texto'],
    ['hijos', 'logico'], ['cantidadhijos', 'texto'], ['hijosdisc', 'logico'],
    ['cantidadhijosdisc', 'texto'], ['conyuge', 'logico'],
    ['Iosper', 'logico'], ['Osplad', 'logico'], ['APORTEJUB', 'logico'], ['Ley4035', 'logico'],
    ['SIDEP', 'logico'], ['cajacomp', 'logico'], ['Seguro3011', 'logico'],
    ['periodo', 'optativo'], ['legajo', 'optativo'], ['cuil', 'optativo'], ['escuela', 'optativo'],
  ];
  const PUNTOS = ['punbas', 'compbas', 'proljor', 'jorcom', 'tardif'];
  const HORAS = ['numerohorasmed', 'numerohorassup', 'numhorascod06', 'numhorasincen', 'numhorascod113'];
  // Check boxes whose companion box is shown while ticked and reset to "0" when unticked.
  const COMPANEROS = { inasist: 'dinasist', transporte: 'cantkm', hijos: 'cantidadhijos', hijosdisc: 'cantidadhijosdisc' };
  const TRAMOS = [
    ['Menos de 1 año', '0 %'], ['Entre 1 y 2 años', '10 %'], ['Entre 2 y 5 años', '15 %'],
    ['Entre 5 y 7 años', '30 %'], ['Entre 7 y 10 años', '40 %'], ['Entre 10 y 12 años', '50 %'],
    ['Entre 12 y 15 años', '60 %'], ['Entre 15 y 17 años', '70 %'], ['Entre 17 y 20 años', '80 %'],
    ['Entre 20 y 22 años', '100 %'], ['Entre 22 y 24 años', '110 %'], ['Más de 24 años', '120 %'],
  ];
  // The captions by which the engine's messages name a box, and the box.
  const CAMPOS = {
    'Número de horas N. Medio': 'numerohorasmed', 'Número de horas N. Superior': 'numerohorassup',
    'Número de horas con código 06': 'numhorascod06', 'Número de horas con incentivo': 'numhorasincen',
    'Número de horas con código 113': 'numhorascod113', 'Inasistencias Just': 'dinasist',
    'cantidad de km semanales': 'cantkm', 'Hijos': 'cantidadhijos', 'Hijos Diferenc': 'cantidadhijosdisc',
    'Código del cargo': 'codigocargo', 'Puntos básicos': 'punbas', 'Comp básico': 'compbas',
    'Prol. de jornada': 'proljor', 'Jorn. completa': 'jorcom', 'Tarea diferenc.': 'tardif',
    'Período': 'periodo', 'CUIL': 'cuil',
  };
  const NOMBRES_DESCUENTO = ['Iosper', 'Osplad', 'APORTEJUB', 'Ley4035', 'SIDEP', 'cajacomp', 'Seguro3011'];

  const $ = (id) => document.getElementById(id);
  const crear = (etiqueta, clase, texto) => {
    const e = document.createElement(etiqueta);
    if (clase) e.className = clase;
    if (texto !== undefined && texto !== null) e.textContent = texto;
    return e;
  };

  let motor = null;
  let catalogo = [];           // [{codigo, nombre, punbas, compbas, proljor, jorcom, tardif}]
  let porCodigo = new Map();
  let ultimoRecibo = null;     // the last receipt computed from the form
  let planilla = null;         // the staff last computed: see calcularPlanilla

  // ---- The engine ---------------------------------------------------------

  // The engine's C functions take and give UTF-8 texts; what they return
  // lives until the next call, so it is copied at once.
  async function cargarMotor() {
    const fabrica = window.crearMotor || window.Motor || window.createModule;
    if (typeof fabrica !== 'function') throw new Error('no se encontró el motor de cálculo');
    // The engine's loader would first try to fetch its WebAssembly from the
    // data: address it carries inside, which the page's policy forbids (an
    // error in the console and a wasted attempt); without fetch it decodes the
    // bytes itself.
    const fetchOriginal = window.fetch;
    let m;
    try {
      window.fetch = undefined;
      m = await fabrica();
    } finally {
      window.fetch = fetchOriginal;
    }
    const conTexto = (texto, hacer) => {
      const n = m.lengthBytesUTF8(texto) + 1;
      const p = m._malloc(n);
      try {
        m.stringToUTF8(texto, p, n);
        return hacer(p);
      } finally {
        m._free(p);
      }
    };
    const ahora = () => Date.now() / 1000;
    const lineaTexto = (texto, detalle) => conTexto(texto, (p) => m.UTF8ToString(m._haberes_linea(p, detalle ? 1 : 0, ahora())));
    return {
      lineaTexto,
      linea: (texto, detalle) => JSON.parse(lineaTexto(texto, detalle)),
      catalogo: () => JSON.parse(m.UTF8ToString(m._haberes_catalogo())),
      // entrada: 'csv' or 'json'; formato: 'json', 'csv' or 'tabla'. The text, and
      // liquidar's exit status (2: the file is not a staff; the text says why).
      planilla: (texto, entrada, formato) => conTexto(texto, (p) => {
        const codigo = { json: 0, csv: 1, tabla: 2 }[formato];
        const salida = m.UTF8ToString(m._haberes_planilla(p, entrada === 'csv' ? 1 : 0, codigo, 0, ahora()));
        return { salida, estado: m._haberes_estado() };
      }),
      modulo: m,
    };
  }

  // ---- Reading the form ---------------------------------------------------

  function baseElegida() {
    const r = document.querySelector('input[name="basecalculo"]:checked');
    return r ? r.value : null;
  }

  function tramoElegido() {
    const r = document.querySelector('input[name="antiguedad"]:checked');
    return r ? Number(r.value) : null;
  }

  // The entered data as an input line: the same object the desktop program saves.
  function datosDelFormulario() {
    const base = baseElegida();
    const d = {};
    for (const [clave, tipo] of CLAVES) {
      switch (tipo) {
        case 'texto': d[clave] = $(clave).value; break;
        case 'logico': d[clave] = $(clave).checked; break;
        case 'base': d[clave] = base; break;
        case 'cargo': if (base === 'cargo') d[clave] = $(clave).value; break;
        case 'antiguedad': d[clave] = tramoElegido(); break;
        case 'zona': d[clave] = Number($('zona').value); break;
        case 'optativo': if ($(clave).value !== '') d[clave] = $(clave).value; break;
      }
    }
    return d;
  }

  // One object on one line, with the spacing of the desktop program's file.
  function escribirJson(d) {
    return '{' + Object.keys(d).map((k) => JSON.stringify(k) + ': ' + JSON.stringify(d[k])).join(', ') + '}';
  }

  // ---- The receipt as you type -------------------------------------------

  function limpiarErrores() {
    errorMostrado = null;
    for (const e of document.querySelectorAll('.error-campo[data-generado]')) e.remove();
    for (const e of document.querySelectorAll('[aria-invalid="true"]')) {
      e.removeAttribute('aria-invalid');
      e.setAttribute('aria-describedby', (e.getAttribute('aria-describedby') || '').split(' ').filter((x) => !x.startsWith('error-')).join(' '));
      if (!e.getAttribute('aria-describedby')) e.removeAttribute('aria-describedby');
    }
    $('error-categoria').hidden = true;
    $('resumen-errores').hidden = true;
    $('lista-errores').replaceChildren();
  }

  // The box a message of the engine is about, from the caption it starts with.
  function campoDelMensaje(mensaje) {
    const m = /^"([^"]*)": /.exec(mensaje);
    if (m && CAMPOS[m[1]]) return CAMPOS[m[1]];
    return null;
  }

  let errorMostrado = null;

  function mostrarError(mensaje) {
    // The same error again (another keystroke elsewhere) is not announced again.
    if (mensaje === errorMostrado && !$('resumen-errores').hidden) return;
    limpiarErrores();
    errorMostrado = mensaje;
    const id = campoDelMensaje(mensaje);
    let destino;
    if (id) {
      const caja = $(id);
      const p = crear('p', 'error-campo', null);
      p.id = 'error-' + id;
      p.dataset.generado = '1';
      const marca = crear('span', 'marca-error', 'Error: ');
      p.append(marca, document.createTextNode(mensaje));
      caja.insertAdjacentElement('afterend', p);
      caja.setAttribute('aria-invalid', 'true');
      caja.setAttribute('aria-describedby', ((caja.getAttribute('aria-describedby') || '') + ' ' + p.id).trim());
      destino = id;
    } else {
      const p = $('error-categoria');
      p.replaceChildren(crear('span', 'marca-error', 'Error: '), document.createTextNode(mensaje));
      p.hidden = false;
      destino = 'cargo';
    }
    const li = crear('li');
    const a = crear('a', null, mensaje);
    a.href = '#' + destino;
    a.addEventListener('click', (ev) => { ev.preventDefault(); $(destino).focus(); });
    li.append(a);
    $('lista-errores').append(li);
    $('resumen-errores').hidden = false;
  }

  function recalcular() {
    if (!motor) return;
    const d = datosDelFormulario();
    const r = motor.linea(JSON.stringify(d), true);
    if (r.error) {
      if (d.basecalculo === null || (d.basecalculo === 'cargo' && d.codigocargo.trim() === '')) {
        // Nothing to mend yet: the receipt starts with the choice of a basis and of a position.
        limpiarErrores();
        $('estado-recibo').textContent = d.basecalculo === null
          ? r.error + ': elegí Cargo, Hs. N. Medio o Hs. N. Superior en «Categoría».' : r.error + '.';
      } else {
        mostrarError(r.error);
        $('estado-recibo').textContent = 'El recibo espera a que se corrija el dato marcado.';
      }
      $('hoja').classList.add('en-espera');
      $('imprimir').disabled = true;
      barra(d.basecalculo === null || $('resumen-errores').hidden ? null : 'El recibo espera: corregí el dato marcado', '#resumen-errores');
      return;
    }
    limpiarErrores();
    ultimoRecibo = r;
    $('estado-recibo').textContent = '';
    $('hoja').classList.remove('en-espera');
    $('hoja').replaceChildren(armarBoleta(r, true));
    $('comentario').hidden = false;
    $('imprimir').disabled = false;
    barra('Ver recibo · Liquido a pagar ' + r.totales.liquido, '#recibo');
  }

  // The bar at the bottom of a narrow screen: `texto` and where it leads, or
  // nothing to hide it.
  function barra(texto, destino) {
    const b = $('barra-liquido');
    b.hidden = texto === null;
    document.body.classList.toggle('con-barra', texto !== null);
    if (texto === null) return;
    b.classList.toggle('espera', destino !== '#recibo');
    $('barra-texto').textContent = texto;
    $('enlace-barra').href = destino;
  }

  // ---- The pay slip -------------------------------------------------------

  function dato(rotulo, valor, clase) {
    const div = crear('div', 'dato' + (clase ? ' ' + clase : ''));
    div.append(crear('span', 'rotulo-gris', rotulo), crear('span', 'valor', valor));
    return div;
  }

  // What every slip says of itself, as the desktop program's slip does.
  const AVISO_NO_OFICIAL = 'Cálculo propio según la escala salarial de marzo de 2010; no es un recibo oficial del empleador.';
  const ESCALA = 'Escala salarial de marzo de 2010';

  // One receipt as the desktop pay slip lays it out: heading with the period
  // and the school, the identity box, the lines, the totals, the date and
  // the signature lines. `enPantalla` adds what the receipt window shows
  // beside it (the position's point fields) and how each line was formed.
  function armarBoleta(r, enPantalla, comentario) {
    const c = r.cabecera;
    const hoja = crear('article', 'boleta');
    hoja.setAttribute('aria-label', 'Recibo de sueldos de ' + (c.docente || 'sin nombre'));

    const cab = crear('div', 'boleta-cabecera');
    const izq = crear('div');
    izq.append(crear('p', 'boleta-titulo', 'Recibo de haberes'), crear('p', 'boleta-escala', 'Haberes desde Marzo 2.010'));
    cab.append(izq);
    // Any period is paid on the one scale the engine knows: named beside it.
    const der = crear('div', 'boleta-derecha');
    if (c.periodo !== undefined) der.append(crear('p', 'boleta-periodo', 'Período: ' + c.periodo));
    der.append(crear('p', 'boleta-escala', ESCALA));
    cab.append(der);
    hoja.append(cab);
    if (c.escuela !== undefined) {
      const p = crear('p', 'boleta-escuela');
      p.append(crear('span', 'rotulo-gris', 'Escuela:'), document.createTextNode(' '), crear('strong', null, c.escuela));
      hoja.append(p);
    }

    const caja = crear('div', 'boleta-identidad');
    const fila1 = crear('div', 'fila-identidad');
    const nombre = crear('div', 'dato ancho');
    nombre.append(crear('span', 'rotulo-gris', 'Recibo de sueldos de:'), crear('strong', 'valor nombre', c.docente));
    fila1.append(nombre);
    fila1.append(c.legajo !== undefined ? dato('Legajo', c.legajo) : crear('div', 'dato'));
    fila1.append(c.cuil !== undefined ? dato('CUIL', c.cuil) : crear('div', 'dato'));
    const fila2 = crear('div', 'fila-identidad');
    const esCargo = c.compbas !== undefined;
    fila2.append(dato(esCargo ? 'Cargo' : 'Horas', c.nombrecargo, 'ancho'), dato(c.titulobase, c.valorbase), dato('Puntaje', c.puntos));
    caja.append(fila1, fila2);
    if (esCargo && enPantalla) {
      const fila3 = crear('div', 'fila-identidad puntos-cargo solo-pantalla');
      fila3.append(dato('Ptos. Comp Básico', c.compbas), dato('Prol jorn', c.proljor), dato('Jorn Comp', c.jorcom), dato('Tarea dif', c.tardif));
      caja.append(fila3);
    }
    hoja.append(caja);

    const tabla = crear('table', 'renglones');
    const cap = crear('caption', 'solo-lectores', 'Renglones del recibo de ' + (c.docente || 'sin nombre'));
    const thead = crear('thead');
    const tr = crear('tr');
    for (const [t, cl] of [['Código', 'num'], ['Cant.', 'num'], ['Concepto', ''], ['Haberes', 'num'], ['Descuentos', 'num']]) {
      const th = crear('th', cl, t);
      th.scope = 'col';
      tr.append(th);
    }
    thead.append(tr);
    const tbody = crear('tbody');
    for (const g of r.renglones) {
      const fila = crear('tr');
      fila.append(crear('td', 'num', g.codigo), crear('td', 'num', g.cantidad));
      const concepto = crear('td', 'concepto');
      if (enPantalla && g.detalle) {
        const det = crear('details');
        const sum = crear('summary', null, g.concepto);
        const expl = crear('p', 'detalle', g.detalle);
        det.append(sum, expl);
        concepto.append(det);
        fila.title = g.detalle;
      } else {
        concepto.textContent = g.concepto;
      }
      fila.append(concepto);
      fila.append(crear('td', 'num', g.columna === 'haberes' ? g.monto : ''));
      fila.append(crear('td', 'num', g.columna === 'descuentos' ? g.monto : ''));
      tbody.append(fila);
    }
    const tfoot = crear('tfoot');
    for (const [t, monto, col] of [['Total Haberes', r.totales.haberes, 3], ['Total descuentos', r.totales.descuentos, 4], ['Liquido a pagar', r.totales.liquido, 4]]) {
      const f = crear('tr', col === 4 && t === 'Liquido a pagar' ? 'liquido' : '');
      const vacia = crear('td', 'vacia');
      vacia.colSpan = 2;
      const th = crear('th', null, t);
      th.scope = 'row';
      f.append(vacia, th, crear('td', 'num total', col === 3 ? monto : ''), crear('td', 'num total', col === 4 ? monto : ''));
      tfoot.append(f);
    }
    tabla.append(cap, thead, tbody, tfoot);
    hoja.append(tabla);

    hoja.append(crear('p', 'boleta-fecha', 'Fecha: ' + c.fecha));
    hoja.append(crear('p', 'boleta-aviso', AVISO_NO_OFICIAL));
    if (comentario) hoja.append(crear('p', 'boleta-comentario', comentario));
    const firmas = crear('div', 'firmas');
    firmas.append(crear('div', 'firma', 'Firma del docente'), crear('div', 'firma', 'Firma y sello del empleador'));
    hoja.append(firmas);
    return hoja;
  }

  function imprimir(recibos, comentario) {
    const cont = $('boletas');
    cont.replaceChildren(...recibos.map((r) => armarBoleta(r, false, comentario)));
    document.body.classList.add('imprimiendo');
    window.print();
  }

  window.addEventListener('afterprint', () => {
    document.body.classList.remove('imprimiendo');
    $('boletas').replaceChildren();
  });

  // ---- The position: by code or by name ---------------------------------

  function llenarPuntos(fila) {
    $('cargox').value = fila ? fila.nombre : '';
    for (const k of PUNTOS) $(k).value = fila ? fila[k] : '';
  }

  function normalizar(t) {
    return t.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
  }

  let sugeridos = [];
  let activo = -1;

  function cerrarSugerencias() {
    $('sugerencias').hidden = true;
    $('sugerencias').replaceChildren();
    $('cargox').setAttribute('aria-expanded', 'false');
    $('cargox').removeAttribute('aria-activedescendant');
    sugeridos = [];
    activo = -1;
  }

  function buscarNombres() {
    const t = normalizar($('cargox').value.trim());
    const lista = $('sugerencias');
    lista.replaceChildren();
    activo = -1;
    if (t === '') {
      cerrarSugerencias();
      $('estado-sugerencias').textContent = '';
      return;
    }
    const palabras = t.split(/\s+/);
    sugeridos = catalogo.filter((f) => {
      const n = normalizar(f.nombre) + ' ' + f.codigo;
      return palabras.every((p) => n.includes(p));
    }).slice(0, 30);
    sugeridos.forEach((f, i) => {
      const li = crear('li', 'sugerencia');
      li.id = 'sugerencia-' + i;
      li.setAttribute('role', 'option');
      li.setAttribute('aria-selected', 'false');
      li.append(crear('span', 'sug-codigo', f.codigo), crear('span', 'sug-nombre', f.nombre), crear('span', 'sug-puntos', f.punbas + ' puntos'));
      li.addEventListener('mousedown', (ev) => ev.preventDefault());
      li.addEventListener('click', () => elegirCargo(f));
      lista.append(li);
    });
    lista.hidden = sugeridos.length === 0;
    $('cargox').setAttribute('aria-expanded', sugeridos.length ? 'true' : 'false');
    $('estado-sugerencias').textContent = sugeridos.length === 0 ? 'Ningún cargo coincide'
      : sugeridos.length === 1 ? 'Un cargo coincide' : sugeridos.length + ' cargos coinciden; flechas para recorrerlos, Intro para elegir';
  }

  function marcarActivo(i) {
    const items = $('sugerencias').children;
    if (!items.length) return;
    activo = (i + items.length) % items.length;
    for (let k = 0; k < items.length; ++k) items[k].setAttribute('aria-selected', k === activo ? 'true' : 'false');
    $('cargox').setAttribute('aria-activedescendant', items[activo].id);
    items[activo].scrollIntoView({ block: 'nearest' });
  }

  function elegirCargo(f) {
    $('codigocargo').value = f.codigo;
    llenarPuntos(f);
    cerrarSugerencias();
    $('estado-sugerencias').textContent = 'Elegido ' + f.codigo + ', ' + f.nombre;
    recalcular();
  }

  // ---- Showing and hiding, as the data entry window does ----------------

  function alCambiarBase() {
    const base = baseElegida();
    $('seleccion-cargo').hidden = base !== 'cargo';
    $('horas').hidden = base !== 'horasmedio' && base !== 'horassup';
    if (base === 'cargo') {
      for (const k of HORAS) $(k).value = '0';
    } else if (base === 'horasmedio') {
      $('numerohorassup').value = '0';
    } else if (base === 'horassup') {
      $('numerohorasmed').value = '0';
    }
    $('campo-numerohorasmed').hidden = base !== 'horasmedio';
    $('campo-numerohorassup').hidden = base !== 'horassup';
  }

  function alCambiarCompanero(casilla) {
    const caja = COMPANEROS[casilla];
    const marcado = $(casilla).checked;
    $('campo-' + caja).hidden = !marcado;
    if (!marcado) $(caja).value = '0';
  }

  function mostrarCompaneros() {
    for (const k of Object.keys(COMPANEROS)) {
      $('campo-' + COMPANEROS[k]).hidden = !$(k).checked;
    }
    $('Text1').textContent = $('opincentivo').checked ? 'Si' : 'No';
    const t = tramoElegido();
    $('porcantig').textContent = t ? TRAMOS[t - 1][1] : '0 %';
  }

  // ---- Save and open ------------------------------------------------------

  function descargar(nombre, contenido, tipo) {
    const blob = new Blob(Array.isArray(contenido) ? contenido : [contenido], { type: tipo });
    const url = URL.createObjectURL(blob);
    const a = crear('a');
    a.href = url;
    a.download = nombre;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  function guardarDatos() {
    let nombre = $('docente').value.trim().replace(/[/\\\0]/g, '-');
    nombre = (nombre || 'docente') + '.json';
    descargar(nombre, escribirJson(datosDelFormulario()) + '\n', 'application/json');
    avisoArchivo('Se guardaron los datos en «' + nombre + '».', false);
  }

  function avisoArchivo(texto, esError) {
    const p = $('aviso-archivo');
    p.replaceChildren();
    if (esError) p.append(crear('span', 'marca-error', 'No se abrió: '));
    p.append(document.createTextNode(texto));
    p.classList.toggle('es-error', esError);
  }

  const TIPOS = Object.fromEntries(CLAVES.map(([k, t]) => [k, t]));

  // Why an object cannot be put into the form, or null when it can. The
  // engine has already read it as a line; what remains is what the form
  // cannot hold.
  function motivoRechazo(d) {
    for (const k of Object.keys(d)) {
      if (k === 'cobrado') continue;
      if (!(k in TIPOS)) return JSON.stringify(k) + ': no es una clave conocida';
    }
    if (d.basecalculo === 'cargo' && d.codigocargo !== undefined && !porCodigo.has(d.codigocargo.trim())) {
      return '"Código del cargo": ' + JSON.stringify(d.codigocargo) + ' no es un código del catálogo';
    }
    return null;
  }

  // Puts a line's values into the form, starting from what the page shows at start.
  function ponerEnFormulario(d) {
    $('formulario').reset();
    for (const [k, t] of CLAVES) {
      if (t === 'cargo' || t === 'base' || t === 'antiguedad' || t === 'zona') continue;
      if (!(k in d)) continue;
      if (t === 'logico') $(k).checked = d[k];
      else $(k).value = d[k];
    }
    for (const r of document.querySelectorAll('input[name="basecalculo"]')) r.checked = r.value === d.basecalculo;
    for (const r of document.querySelectorAll('input[name="antiguedad"]')) r.checked = d.antiguedad != null && Number(r.value) === d.antiguedad;
    $('zona').value = String(d.zona === undefined ? -1 : d.zona);
    if ((d.dinasist || '0').trim() !== '0' && d.dinasist !== '') $('inasist').checked = true;
    // The position: the code fills the name and the points; the keys given override them.
    const fila = d.codigocargo !== undefined ? porCodigo.get(d.codigocargo.trim()) : undefined;
    $('codigocargo').value = d.codigocargo !== undefined ? d.codigocargo : '';
    llenarPuntos(fila);
    for (const k of PUNTOS.concat(['cargox'])) if (d[k] !== undefined) $(k).value = d[k];
    $('seleccion-cargo').hidden = d.basecalculo !== 'cargo';
    $('horas').hidden = d.basecalculo !== 'horasmedio' && d.basecalculo !== 'horassup';
    $('campo-numerohorasmed').hidden = d.basecalculo !== 'horasmedio';
    $('campo-numerohorassup').hidden = d.basecalculo !== 'horassup';
    mostrarCompaneros();
  }

  function abrirTexto(texto, nombre) {
    texto = texto.replace(/^\uFEFF/, '');
    const lineas = texto.split(/\r?\n/).filter((l) => l.trim() !== '');
    if (lineas.length === 0) return avisoArchivo('«' + nombre + '» está vacío.', true);
    if (lineas.length > 1) {
      // A file saved by hand may spread the object over several lines.
      try { JSON.parse(texto); } catch (e) {
        return avisoArchivo('«' + nombre + '» tiene ' + lineas.length + ' líneas: para varios docentes, usá la planilla.', true);
      }
    }
    const linea = lineas.length > 1 ? JSON.stringify(JSON.parse(texto)) : lineas[0];
    // What the line reader says about the keys and their JSON types, and a
    // code that is not in the catalogue, stop the file; a box's text that is
    // not a number is opened as typed and marked beside its box.
    const r = motor.linea(linea, false);
    if (r.error) {
      const m = /^"([^"]*)": /.exec(r.error);
      if (r.error.startsWith('La línea') || (m && (m[1] in TIPOS || m[1] === 'cobrado' || m[1] === 'Código del cargo' || r.error.includes('no es una clave conocida')))) {
        return avisoArchivo('«' + nombre + '»: ' + r.error, true);
      }
    }
    const d = JSON.parse(linea);
    const motivo = motivoRechazo(d);
    if (motivo) return avisoArchivo('«' + nombre + '»: ' + motivo, true);
    ponerEnFormulario(d);
    recalcular();
    avisoArchivo('Se abrieron los datos de «' + nombre + '»' + ('cobrado' in d ? ' (lo cobrado no se compara en esta página)' : '') + '.', false);
  }

  // ---- A staff --------------------------------------------------------------

  // CSV when the name says so, or when the text does not start with an object.
  function esCsv(texto, nombre) {
    if (/\.csv$/i.test(nombre)) return true;
    if (/\.jsonl?$/i.test(nombre)) return false;
    return !/^\uFEFF?\s*\{/.test(texto);
  }

  // A staff computed by the engine as liquidar would: for the table, the line,
  // the teacher and the net pay or the error of each line, and the totals;
  // the CSV to download and the full receipts to print are computed again
  // when they are asked for.
  function calcularPlanilla(texto, nombre) {
    const t0 = performance.now();
    const entrada = esCsv(texto, nombre) ? 'csv' : 'json';
    const r = motor.planilla(texto, entrada, 'tabla');
    if (r.estado === 2) {
      planilla = null;
      $('resultado-planilla').hidden = true;
      $('estado-planilla').textContent = 'No se pudo leer «' + nombre + '»: ' + r.salida;
      return null;
    }
    const resultados = [];
    let totales = null;
    for (const l of r.salida.split('\n')) {
      if (l === '') continue;
      const o = JSON.parse(l);
      if (o.linea === undefined) totales = o;
      else resultados.push(o);
    }
    // The teacher of a JSON line in error, when the line can still be read.
    if (entrada === 'json' && totales.errores) {
      const lineas = texto.split('\n');
      for (const x of resultados) {
        if (!x.error) continue;
        try {
          const d = JSON.parse(lineas[x.linea - 1]);
          if (d && typeof d.docente === 'string') x.docente = d.docente;
        } catch (e) { /* the error says why */ }
      }
    }
    planilla = { nombre, texto, entrada, resultados, totales, pagina: 0, soloErrores: false };
    mostrarPlanilla();
    planilla.ms = performance.now() - t0;
    return planilla;
  }

  // The staff as `liquidar --formato csv --locale es_AR` writes it.
  function csvPlanilla() {
    const csv = motor.planilla(planilla.texto, planilla.entrada, 'csv').salida;
    // The browser's UTF-8 decoder dropped the byte order mark that liquidar's
    // CSV starts with, so that spreadsheets read it as UTF-8: it goes back here.
    return csv.startsWith('\uFEFF') ? [csv] : ['\uFEFF', csv];
  }

  // Whole receipts of the staff, to print them.
  function recibosPlanilla() {
    const j = motor.planilla(planilla.texto, planilla.entrada, 'json');
    const recibos = [];
    for (const l of j.salida.split('\n')) {
      if (l === '') continue;
      const r = JSON.parse(l);
      if (!r.error) recibos.push(r);
    }
    return recibos;
  }

  const FILAS_POR_PAGINA = 100;

  function plural(n, uno, varios) {
    return n + ' ' + (n === 1 ? uno : varios);
  }

  function mostrarPlanilla() {
    const t = planilla.totales;
    const lista = planilla.soloErrores ? planilla.resultados.filter((r) => r.error) : planilla.resultados;
    const paginas = Math.max(1, Math.ceil(lista.length / FILAS_POR_PAGINA));
    planilla.pagina = Math.min(Math.max(planilla.pagina, 0), paginas - 1);
    const desde = planilla.pagina * FILAS_POR_PAGINA;
    const filas = [];
    for (const r of lista.slice(desde, desde + FILAS_POR_PAGINA)) {
      const tr = crear('tr');
      tr.append(crear('td', 'num', String(r.linea)), crear('td', null, r.docente));
      if (r.error) {
        const td = crear('td', 'error-celda');
        td.append(crear('span', 'marca-error', 'Error: '), document.createTextNode(r.error));
        tr.append(td);
      } else {
        tr.append(crear('td', 'num', r.liquido));
      }
      filas.push(tr);
    }
    $('filas-planilla').replaceChildren(...filas);
    const f1 = crear('tr');
    const c1 = crear('th', null, 'Total: ' + plural(t.recibos, 'recibo', 'recibos') + ', ' +
      plural(t.errores, 'línea con error', 'líneas con error'));
    c1.scope = 'row';
    c1.colSpan = 2;
    f1.append(c1, crear('td', 'num', 'Haberes ' + t.haberes));
    const f2 = crear('tr');
    const v2 = crear('td');
    v2.colSpan = 2;
    f2.append(v2, crear('td', 'num', 'Descuentos ' + t.descuentos));
    const f3 = crear('tr', 'liquido');
    const v3 = crear('td');
    v3.colSpan = 2;
    f3.append(v3, crear('td', 'num total', 'Liquido a pagar ' + t.liquido));
    $('totales-planilla').replaceChildren(f1, f2, f3);
    $('resumen-planilla').textContent = t.resumen || t.desborde || '';
    $('detalle-resumen').hidden = !(t.resumen || t.desborde);
    $('titulo-tabla-planilla').textContent = 'Planilla «' + planilla.nombre + '»' +
      (lista.length > FILAS_POR_PAGINA ? ', filas ' + (desde + 1) + ' a ' + Math.min(desde + FILAS_POR_PAGINA, lista.length) +
        ' de ' + lista.length : '');
    $('paginas-planilla').hidden = lista.length <= FILAS_POR_PAGINA;
    $('anterior').disabled = planilla.pagina === 0;
    $('siguiente').disabled = planilla.pagina >= paginas - 1;
    $('solo-errores').checked = planilla.soloErrores;
    $('campo-solo-errores').hidden = t.errores === 0;
    $('resultado-planilla').hidden = false;
    $('imprimir-todas').disabled = t.recibos === 0;
    $('estado-planilla').textContent = 'Planilla «' + planilla.nombre + '»: ' + plural(t.recibos, 'recibo', 'recibos') +
      ' y ' + plural(t.errores, 'línea con error.', 'líneas con error.');
  }

  function leerArchivo(archivo, hacer) {
    if (archivo.size > 64 * 1024 * 1024) {
      hacer(null, 'es demasiado grande');
      return;
    }
    const lector = new FileReader();
    lector.onload = () => hacer(lector.result, null);
    lector.onerror = () => hacer(null, 'no se pudo leer');
    lector.readAsText(archivo, 'utf-8');
  }

  function abrirPlanilla(archivo) {
    leerArchivo(archivo, (texto, error) => {
      if (error) { $('estado-planilla').textContent = '«' + archivo.name + '» ' + error + '.'; return; }
      try {
        calcularPlanilla(texto, archivo.name);
      } catch (e) {
        $('estado-planilla').textContent = 'No se pudo calcular «' + archivo.name + '»: ' + e.message;
      }
    });
  }

  // ---- Start ----------------------------------------------------------------

  function armarTramos() {
    const cont = $('tramos');
    TRAMOS.forEach(([titulo, por], i) => {
      const l = crear('label', 'opcion');
      l.title = por;
      const r = document.createElement('input');
      r.type = 'radio';
      r.name = 'antiguedad';
      r.id = 'Option' + (i + 1);
      r.value = String(i + 1);
      l.append(r, document.createTextNode(' ' + titulo));
      cont.append(l);
    });
  }

  function conectar() {
    const f = $('formulario');
    f.addEventListener('submit', (ev) => ev.preventDefault());
    f.addEventListener('input', (ev) => {
      const id = ev.target.id;
      // Options, check boxes and the zone list act on their change.
      if (ev.target.type === 'radio' || ev.target.type === 'checkbox' || ev.target.tagName === 'SELECT') return;
      if (id === 'codigocargo') {
        const fila = porCodigo.get(ev.target.value.trim());
        llenarPuntos(fila);
      } else if (id === 'cargox') {
        buscarNombres();
        return;  // the name alone changes nothing until a position is picked
      }
      recalcular();
    });
    f.addEventListener('change', (ev) => {
      const t = ev.target;
      if (t.name === 'basecalculo') alCambiarBase();
      else if (t.id in COMPANEROS) alCambiarCompanero(t.id);
      if (t.name === 'antiguedad' || t.id === 'opincentivo') mostrarCompaneros();
      if (t.id === 'cargox') {
        // A name typed without picking one is what the receipt shows as the name.
        recalcular();
        return;
      }
      if (t.type === 'radio' || t.type === 'checkbox' || t.tagName === 'SELECT') recalcular();
    });
    $('cargox').addEventListener('keydown', (ev) => {
      if (ev.key === 'ArrowDown') { ev.preventDefault(); if ($('sugerencias').hidden) buscarNombres(); marcarActivo(activo + 1); }
      else if (ev.key === 'ArrowUp') { ev.preventDefault(); marcarActivo(activo - 1); }
      else if (ev.key === 'Enter') { ev.preventDefault(); if (activo >= 0 && sugeridos[activo]) elegirCargo(sugeridos[activo]); else if (sugeridos.length === 1) elegirCargo(sugeridos[0]); }
      else if (ev.key === 'Escape') cerrarSugerencias();
    });
    $('cargox').addEventListener('blur', () => setTimeout(cerrarSugerencias, 150));
    $('guardar').addEventListener('click', guardarDatos);
    $('abrir').addEventListener('change', () => {
      const a = $('abrir').files[0];
      if (!a) return;
      leerArchivo(a, (texto, error) => {
        if (error) avisoArchivo('«' + a.name + '» ' + error + '.', true);
        else abrirTexto(texto, a.name);
        $('abrir').value = '';
      });
    });
    $('imprimir').addEventListener('click', () => { if (ultimoRecibo) imprimir([ultimoRecibo], $('Text11').value); });
    $('archivo-planilla').addEventListener('change', () => {
      const a = $('archivo-planilla').files[0];
      if (a) abrirPlanilla(a);
      $('archivo-planilla').value = '';
    });
    const zonaSoltar = $('zona-soltar');
    zonaSoltar.addEventListener('dragover', (ev) => { ev.preventDefault(); zonaSoltar.classList.add('arrastrando'); });
    zonaSoltar.addEventListener('dragleave', () => zonaSoltar.classList.remove('arrastrando'));
    zonaSoltar.addEventListener('drop', (ev) => {
      ev.preventDefault();
      zonaSoltar.classList.remove('arrastrando');
      const a = ev.dataTransfer.files[0];
      if (a) abrirPlanilla(a);
    });
    // A file dropped anywhere else is not opened by the browser in place of the page.
    window.addEventListener('dragover', (ev) => ev.preventDefault());
    window.addEventListener('drop', (ev) => ev.preventDefault());
    $('descargar-csv').addEventListener('click', () => {
      if (!planilla) return;
      const base = planilla.nombre.replace(/\.[^.]*$/, '') || 'planilla';
      descargar(base + '-recibos.csv', csvPlanilla(), 'text/csv;charset=utf-8');
    });
    $('anterior').addEventListener('click', () => { planilla.pagina--; mostrarPlanilla(); });
    $('siguiente').addEventListener('click', () => { planilla.pagina++; mostrarPlanilla(); });
    $('solo-errores').addEventListener('change', () => {
      planilla.soloErrores = $('solo-errores').checked;
      planilla.pagina = 0;
      mostrarPlanilla();
    });
    $('imprimir-todas').addEventListener('click', () => {
      if (planilla) imprimir(recibosPlanilla());
    });
  }

  async function iniciar() {
    armarTramos();
    conectar();
    try {
      motor = await cargarMotor();
    } catch (e) {
      $('cargando').textContent = 'No se pudo cargar el cálculo: ' + e.message;
      return;
    }
    catalogo = motor.catalogo();
    porCodigo = new Map(catalogo.map((f) => [f.codigo, f]));
    $('cargando').hidden = true;
    document.documentElement.dataset.motorMs = String(performance.now());
    document.documentElement.dataset.motor = 'listo';
    alCambiarBase();
    mostrarCompaneros();
    recalcular();
    window.haberesPagina = {
      motor, recalcular, calcularPlanilla, abrirTexto,
      datos: datosDelFormulario, json: () => escribirJson(datosDelFormulario()),
      planilla: () => planilla,
    };
    window.dispatchEvent(new Event('motor-listo'));
  }

  iniciar();
})();
