// load_three.js FILE: loads an export with three.js and prints all its vertices, in the scene's coordinates.
const THREE = require("three");

const scene = new THREE.ObjectLoader().parse(JSON.parse(require("fs").readFileSync(process.argv[2], "utf8")));
scene.updateMatrixWorld();
const points = scene.children.flatMap((child) =>
  child.geometry.vertices.map((vertex) => child.localToWorld(vertex).toArray().map((value) => +value.toFixed(6))));
console.log(JSON.stringify(points));
