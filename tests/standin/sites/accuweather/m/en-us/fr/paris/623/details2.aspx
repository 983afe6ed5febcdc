<!DOCTYPE html>
<html>
<head><title>Paris, France - Day 2 - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; Paris, France</div>
<div id="ctl00_Date">Day 2</div>
<div class="icon"><img src="/m/images/icons/2.png" alt=""></div>
<div class="row"><b>High</b>: 13°C</div>
<div class="row"><b>RealFeel</b>: 13°C</div>
<div class="row"><b>Wind</b>: SW 10 km/h</div>
<div class="row"><b>Gusts</b>: 40 km/h</div>
<div class="row"><b>Precipitation</b>: 2 mm</div>
<div class="row"><b>Rain</b>: 2 mm</div>
<div class="row"><b>Snow</b>: 0 cm</div>
<div class="row"><b>UV Index</b> <img src="/m/images/Bars/5/4.png" alt=""></div>
<div class="sun"><span id="ctl00_Sunrise">: 6:39 AM</span>
<span id="ctl00_SunsetN">: 6:51 PM</span></div>
<div class="nav"><a href="details3.aspx">Next day</a></div>
</body>
</html>
